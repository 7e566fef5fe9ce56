/*
 * Checks what the UI puts on screen: text measured and split into runs, the draw commands a canvas
 * emits, the order of canvases, and image sizes taken from sprites. Text tests measure with the
 * default font or lay out text directly, while the canvas tests place objects by hand and read
 * back the commands from BuildDrawList. Positions are in pixels with the centre of the screen at
 * (960, 540), so the expected corners follow from each object's offset and size.
 */
#include <string>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

using engine::Color;
using engine::Vec2;
using engine::ui::DrawCommand;
using engine::ui::DrawKind;
using engine::ui::Font;
using engine::ui::Text;

namespace {
class DrawingTest : public UiFixture {
  protected:
    // The object gets a rectangle and a Text but no Image, so the draw commands it yields are text
    // alone.
    Text* MakeText(const std::string& name, engine::Transform* parent, const std::string& s, Vec2 size,
                   float fontSize) {
        auto* rt = MakeRect(name, parent, {0, 0}, size);
        Text* t = rt->gameObject()->AddComponent<Text>();
        t->setText(s);
        t->setFontSize(fontSize);
        return t;
    }
};
}  // namespace

TEST_F(DrawingTest, TextIsMeasuredWithTheRealFont) {
    const Font& font = Font::Default();
    // Fatal, because the measurements that follow mean nothing without this font's metrics.
    ASSERT_TRUE(font.loaded()) << "DejaVu Sans (fonts-dejavu-core) is missing";
    // DejaVu Sans: an em of 100 gives an 'M' about 86 wide and lines about 116 high.
    EXPECT_NEAR(font.Advance('M', 100), 86.3f, 0.5f);
    EXPECT_NEAR(font.LineHeight(100), 116.4f, 1.f);
    EXPECT_NEAR(font.Advance('M', 50), font.Advance('M', 100) / 2, 1e-3f);

    engine::ui::Canvas* canvas = MakeCanvas("Canvas");
    Text* t = MakeText("Label", canvas->transform(), "one two three four", {150, 400}, 40);
    float oneLine = font.LineHeight(40);
    // The preferred width ignores the wrap limit and exceeds the 150 wide box, while the preferred
    // height counts the wrapped lines.
    EXPECT_GT(t->preferredWidth(), 150.f);
    EXPECT_NEAR(t->preferredHeight(), oneLine * t->layout().lines().size(), 1e-3f);
    EXPECT_GE(t->layout().lines().size(), 3u);
    for (auto& line : t->layout().lines())
        EXPECT_LE(line.width, 150.f);
    // With wrapping off the same words fit one line however wide it gets, but an explicit newline
    // still breaks. Both setters must lead to a new layout for these counts to change.
    t->setWrap(false);
    EXPECT_EQ(t->layout().lines().size(), 1u);
    t->setText("one\ntwo");
    EXPECT_EQ(t->layout().lines().size(), 2u);
}

TEST_F(DrawingTest, RichTextTagsColourAndSizeTheirRuns) {
    engine::ui::TextLayout layout;
    engine::ui::TextSettings s;
    s.fontSize = 30;
    layout.Build(Font::Default(), "Gold <color=#FFD700>+50</color> <size=60>BIG</size> <x>", s);
    EXPECT_EQ(layout.plain(), "Gold +50 BIG <x>");  // an unknown tag stays as text
    ASSERT_GE(layout.runs().size(), 4u);
    const auto& runs = layout.runs();
    // A run is a half-open range of indices into the plain text, tags already removed, not into
    // the marked-up source.
    auto textOf = [&](const engine::ui::TextRun& r) {
        return layout.plain().substr(r.begin, r.end - r.begin);
    };
    EXPECT_EQ(textOf(runs[0]), "Gold ");
    EXPECT_TRUE(runs[0].baseColor);
    EXPECT_EQ(textOf(runs[1]), "+50");
    EXPECT_FALSE(runs[1].baseColor);
    EXPECT_NEAR(runs[1].color.r, 1.f, 1e-6f);
    // The tag's green byte is D7, which is 215, and colours are kept as fractions of 255.
    EXPECT_NEAR(runs[1].color.g, 215.f / 255.f, 1e-6f);
    // Run 2 is the single space between the two closing and opening tags, which is why BIG is run
    // 3.
    EXPECT_EQ(textOf(runs[3]), "BIG");
    // The size in the tag replaces the base size of 30 rather than scaling it.
    EXPECT_EQ(runs[3].size, 60.f);
    EXPECT_NEAR(layout.height(), Font::Default().LineHeight(60),
                1e-3f);  // the line is as tall as its biggest run
    EXPECT_GT(runs[1].x, runs[0].x);

    // With rich text off, even a well-formed tag is ordinary text.
    s.richText = false;
    layout.Build(Font::Default(), "<color=red>x</color>", s);
    EXPECT_EQ(layout.plain(), "<color=red>x</color>");
}

TEST_F(DrawingTest, CanvasBuildsADrawListInTreeOrder) {
    engine::ui::Canvas* canvas = MakeCanvas("Canvas");
    engine::ui::Image* ring = MakeImage("Ring", canvas->transform(), {-400, 0}, {200, 200});
    ring->sprite = "ring";
    ring->type = engine::ui::Image::Type::Filled;
    ring->fillMethod = engine::ui::FillMethod::Radial360;
    ring->setFillAmount(0.5f);
    engine::ui::Image* bar = MakeImage("Bar", canvas->transform(), {0, -300}, {400, 40});
    bar->type = engine::ui::Image::Type::Filled;
    bar->fillMethod = engine::ui::FillMethod::Horizontal;
    bar->setFillAmount(0.25f);
    Text* label = MakeText("Label", canvas->transform(), "<color=#00FF00>Go</color>!", {300, 100}, 40);
    label->color = Color::White();
    int clicks = 0;
    // The button shares its object with a CanvasGroup at half alpha, which shows up later as the
    // alpha of its draw command.
    engine::ui::Button* button = MakeButton("Button", canvas->transform(), {400, 0}, {200, 80}, &clicks);
    auto* group = button->gameObject()->AddComponent<engine::ui::CanvasGroup>();
    group->alpha = 0.5f;
    engine::ui::Image* view = MakeImage("View", canvas->transform(), {0, 300}, {300, 100});
    auto* mask = view->gameObject()->AddComponent<engine::ui::Mask>();
    MakeImage("Inside", view->transform(), {0, 0}, {600, 100});
    // An inactive object adds no command, so this image has no letter in the expected string.
    MakeImage("Hidden", canvas->transform(), {0, 0}, {10, 10})->gameObject()->SetActive(false);

    const auto& cmds = canvas->BuildDrawList().commands;
    // One letter per command makes order and nesting checkable at once: R for a rectangle, T for a
    // text run, and brackets for the start and end of a clip.
    std::string kinds;
    for (const DrawCommand& c : cmds)
        kinds += c.kind == DrawKind::Rect       ? "R"
                 : c.kind == DrawKind::Text     ? "T"
                 : c.kind == DrawKind::PushClip ? "("
                                                : ")";
    // Ring and Bar give RR, the two coloured runs of Label give TT, and the button gives R. The
    // mask's clip then encloses View's own image as well as its child Inside.
    EXPECT_EQ(kinds, "RRTTR(RR)");

    const DrawCommand& r = cmds[0];
    EXPECT_TRUE(r.radialFill);
    EXPECT_EQ(r.fillAmount, 0.5f);
    EXPECT_EQ(*r.texture, "ring");
    // Ring's centre is at 960 - 400 = 560 across and 540 up, so its 200 pixel box runs from (460,
    // 440) to (660, 640). A radial fill keeps the full quad and passes the amount along.
    EXPECT_EQ(r.corners[0], engine::Vec3(460, 440, 0));
    EXPECT_EQ(r.corners[2], engine::Vec3(660, 640, 0));

    const DrawCommand& b = cmds[1];  // a horizontal fill is a shorter quad with cut uv
    EXPECT_FALSE(b.radialFill);
    // A quarter of the bar's 400 width is 100, and the uv is cut at the same 0.25 so the picture
    // is cropped, not squeezed.
    EXPECT_EQ(b.corners[2].x - b.corners[0].x, 100.f);
    EXPECT_EQ(b.uv.z, 0.25f);

    EXPECT_EQ(cmds[2].text, "Go");
    EXPECT_EQ(cmds[2].color, Color(0, 1, 0, 1));
    EXPECT_EQ(cmds[3].text, "!");
    EXPECT_EQ(cmds[3].color, Color::White());
    EXPECT_EQ(cmds[2].fontSize, 40.f);
    EXPECT_EQ(cmds[2].font, &label->font());
    EXPECT_NEAR(cmds[2].origin.x, 960 - 150, 1e-3f);  // upper-left aligned
    // The second run starts where the first one ends, including the kerning between 'o' and '!',
    // so a change of colour does not alter the spacing.
    EXPECT_NEAR(cmds[3].origin.x,
                cmds[2].origin.x + label->font().Advance('G', 40) + label->font().Advance('o', 40) +
                    label->font().Kerning('G', 'o', 40) + label->font().Kerning('o', '!', 40),
                1e-2f);

    EXPECT_EQ(cmds[4].color.a, 0.5f);  // the button, through its group
    // Command 5 is the clip itself, and it has the corners of View: 960 - 150 = 810 and 540 + 300
    // - 50 = 790.
    EXPECT_EQ(cmds[5].corners[0], engine::Vec3(810, 790, 0));

    mask->setEnabled(false);
    // Nine commands lose the clip's start and end, while both images inside it are still drawn.
    EXPECT_EQ(canvas->BuildDrawList().commands.size(), 7u);
    EXPECT_EQ(clicks, 0);
}

TEST_F(DrawingTest, CanvasesDrawInSortingOrder) {
    engine::ui::Canvas* hud = MakeCanvas("Hud", 5);
    engine::ui::Canvas* back = MakeCanvas("Back", 0);
    engine::ui::Canvas* popup = MakeCanvas("Popup", 20);
    engine::ui::Canvas* world = MakeCanvas("Bar", 100);
    // World-space canvases come before the overlay ones whatever their sorting order, so 100 here
    // does not put this one last.
    world->setRenderMode(engine::ui::Canvas::RenderMode::WorldSpace);
    std::vector<engine::ui::Canvas*> order;
    engine::ui::Canvas::GetCanvasesInDrawOrder(order);
    EXPECT_EQ(order, (std::vector<engine::ui::Canvas*>{world, back, hud, popup}));
}

TEST_F(DrawingTest, PreserveAspectAndNativeSizeUseTheSpritesSize) {
    engine::ui::Sprites::SetSize("icon_wide", {200, 100});
    engine::ui::Canvas* canvas = MakeCanvas("Canvas");
    engine::ui::Image* image = MakeImage("Icon", canvas->transform(), {0, 0}, {300, 300});
    image->sprite = "icon_wide";
    image->preserveAspect = true;
    // The sprite is twice as wide as high, so the full width of 300 gives a height of 150, from
    // 540 - 75 = 465 to 615.
    const DrawCommand& c = canvas->BuildDrawList().commands.at(0);
    EXPECT_EQ(c.corners[0], engine::Vec3(810, 465, 0));  // 300 x 150, centred in the 300 x 300 box
    EXPECT_EQ(c.corners[2], engine::Vec3(1110, 615, 0));
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->size(), Vec2(200, 100));
    image->sprite = "unknown";  // a sprite of unknown size keeps its rectangle
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->size(), Vec2(200, 100));
    // Sizes are registered through a static call, so the entry is dropped here to keep it from
    // other tests.
    engine::ui::Sprites::Clear();
}
