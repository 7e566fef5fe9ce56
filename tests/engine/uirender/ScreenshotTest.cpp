// Draws a test canvas in a real window (under Xvfb when there is no display) over a 3D camera's
// background and reads back pixel colours where each element must show: text in a colour
// tag, a half-filled radial image, a button (and its pressed tint), a scroll view whose mask
// cuts its content, pictures from content, a canvas group's alpha and a canvas sorted over
// another.
#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "UiWorld.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/uirender/UiRenderer.h"

#include "tests/support/XvfbRun.h"

using testsupport::Pixel;
using testsupport::RunUnderXvfbIfNeeded;
using namespace engine;

namespace {

constexpr int kWidth = 640, kHeight = 360;

::testing::AssertionResult Near(const Pixel& p, int r, int g, int b, int tolerance = 24) {
    if (std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << p.r << ", " << p.g << ", " << p.b << "), expected ("
                                         << r << ", " << g << ", " << b << ")";
}

const Color kBackground{0, 0, 0.4f, 1};  // the camera's clear colour: (0, 0, 102)

// An 8x8 (or 16x8) picture, red below and green above, written into a content folder.
void WriteHalves(const std::filesystem::path& file, int width) {
    std::vector<uint8_t> px(static_cast<size_t>(width) * 8 * 4, 255);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = y < 4 ? 255 : 0;
            p[1] = y < 4 ? 0 : 255;
            p[2] = 0;
        }
    ASSERT_TRUE(WritePng(file.string(), px, width, 8));
}

class UiScreenshotTest : public UiWorld {
  protected:
    void SetUp() override {
        UiWorld::SetUp();
        savedRoot_ = Content::Root();
        auto root = content_.path();
        std::filesystem::create_directories(root / "Pictures");
        WriteHalves(root / "Pictures" / "Halves.png", 8);
        WriteHalves(root / "Pictures" / "WideHalves.png", 16);
        Content::SetRoot(root);
    }
    void TearDown() override {
        UiWorld::TearDown();
        window_.reset();
        Content::SetRoot(savedRoot_);
    }
    testsupport::TempFolder content_{"uirender_screenshot_content"};
    std::filesystem::path savedRoot_;
    bool OpenWindow() {
        std::string error;
        WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.vsync = false;
        window_ = Window::Create(o, error);
        if (!window_) ADD_FAILURE() << error;
        return window_ != nullptr;
    }
    void RenderFrames(int n, const std::string& name) {
        for (int i = 0; i < n; ++i) {
            window_->PumpEvents();
            Step();
            if (i + 1 < n) window_->Swap();
        }
        ASSERT_TRUE(window_->ReadPixels(pixels_, w_, h_));
        // Kept for people to look at.
        WritePng((testsupport::KeptFolder("botchase-pictures") / (name + ".png")).string(), pixels_, w_, h_);
    }
    Pixel At(int x, int y) const {
        x = std::clamp(x, 0, w_ - 1);
        y = std::clamp(y, 0, h_ - 1);
        size_t i = (static_cast<size_t>(y) * w_ + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // Pixels of a box that match a test.
    template <class F>
    int Count(int x0, int y0, int x1, int y1, F&& test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (test(At(x, y))) ++n;
        return n;
    }
    ui::Text* MakeText(const std::string& name, Transform* parent, Vec2 pos, Vec2 size,
                       const std::string& text, float fontSize) {
        auto* t = MakeRect(name, parent, pos, size)->gameObject()->AddComponent<ui::Text>();
        t->setText(text);
        t->setFontSize(fontSize);
        return t;
    }

    std::unique_ptr<Window> window_;
    std::vector<uint8_t> pixels_;
    int w_ = 0, h_ = 0;
};

}  // namespace

TEST_F(UiScreenshotTest, TestCanvasShowsEachElement) {
    bool skipped = false;
    if (RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
        return;
    }
    ASSERT_TRUE(OpenWindow());
    ASSERT_EQ(window_->drawableWidth(), kWidth);

    // The 3D world under the UI: a camera clearing to dark blue.
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->setTag("MainCamera");
    Camera* cam = camObj->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = kBackground;

    // A canvas made first but sorted over the main one.
    ui::Canvas* top = MakeCanvas("Top", 5);
    MakeImage("Cyan", top->transform(), {560, 280}, {40, 40}, {0, 1, 1, 1});

    ui::Canvas* canvas = MakeCanvas("Canvas");
    Transform* root = canvas->transform();
    // Covered by the top canvas's square.
    MakeImage("UnderCyan", root, {540, 260}, {80, 80}, Color::White());

    // Text: a white word, then a red one in a colour tag, on one line from (20, 260).
    MakeText("Label", root, {20, 250}, {400, 90}, "Hi <color=#FF0000>RED</color>", 64);

    // A size tag: small yellow words in a text whose own size is large.
    MakeText("Small", root, {20, 150}, {130, 90}, "<size=20><color=yellow>small</color></size>", 64);

    // A green image half filled radially from the bottom, clockwise: its left half shows.
    ui::Image* radial = MakeImage("Radial", root, {20, 40}, {100, 100}, {0, 1, 0, 1});
    radial->type = ui::Image::Type::Filled;
    radial->fillMethod = ui::FillMethod::Radial360;
    radial->fillOrigin = 0;
    radial->fillClockwise = true;
    radial->setFillAmount(0.5f);

    // A button: an orange image with a white label.
    ui::Image* buttonImage = MakeImage("Button", root, {160, 40}, {160, 70}, {1, 0.5f, 0, 1});
    auto* button = buttonImage->gameObject()->AddComponent<ui::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    ui::Text* label = MakeText("Text", buttonImage->transform(), {0, 0}, {160, 70}, "OK", 40);
    label->raycastTarget = false;
    label->setAlignment(ui::TextAnchor::MiddleCenter);

    // A scroll view: a grey masked viewport 160x120 at (360, 40); its content is taller, with a
    // magenta item running above the viewport's top, and moved so the item shows near the top.
    ui::Image* view = MakeImage("Scroll View", root, {360, 40}, {160, 120}, {0.5f, 0.5f, 0.5f, 1});
    view->gameObject()->AddComponent<ui::Mask>()->showMaskGraphic = true;
    ui::RectTransform* content = MakeRect("Content", view->transform(), {0, -200}, {160, 400});
    MakeImage("Item", content, {20, 260}, {120, 100}, {1, 0, 1, 1});  // content y 260..360: view 60..160
    auto* scroll = view->gameObject()->AddComponent<ui::ScrollRect>();
    scroll->content = content;
    scroll->viewport = view->rectTransform();
    scroll->horizontal = false;
    scroll->movementType = ui::ScrollRect::MovementType::Unrestricted;
    scroll->inertia = false;

    // Pictures by content path: red below, green above; a wide one keeps its aspect (80x40
    // at the bottom of its square).
    MakeImage("Picture", root, {160, 140}, {80, 80}, Color::White())->sprite = "Pictures/Halves";
    ui::Image* wide = MakeImage("Wide", root, {260, 140}, {80, 80}, Color::White());
    wide->sprite = "Pictures/WideHalves";
    wide->preserveAspect = true;

    // White at half alpha through a canvas group, over the camera's background.
    ui::RectTransform* faded = MakeRect("Faded", root, {560, 40}, {60, 60});
    faded->gameObject()->AddComponent<ui::CanvasGroup>()->alpha = 0.5f;
    MakeImage("White", faded, {0, 0}, {60, 60}, Color::White());

    RenderFrames(3, "ui_test_canvas");
    EXPECT_GT(uirender::UiRenderer::stats().batches, 0);

    // Background where there is no UI.
    EXPECT_TRUE(Near(At(330, 200), 0, 0, 102));

    // Text: red pixels in the tagged word's part of the line, white ones before it, nothing
    // else (no plain white in the red word, no red in the white one).
    auto red = [](const Pixel& p) { return p.r > 180 && p.g < 70 && p.b < 90; };
    auto white = [](const Pixel& p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    const int redPixels = Count(20, 250, 420, 340, red), whitePixels = Count(20, 250, 420, 340, white);
    EXPECT_GT(redPixels, 300);
    EXPECT_GT(whitePixels, 150);
    int firstRed = kWidth, lastWhite = 0;
    for (int y = 250; y < 340; ++y)
        for (int x = 20; x < 420; ++x) {
            if (red(At(x, y))) firstRed = std::min(firstRed, x);
            if (white(At(x, y))) lastWhite = std::max(lastWhite, x);
        }
    EXPECT_LT(lastWhite, firstRed) << "the white word comes before the red one";
    // The glyphs stand on the line: nothing drawn far below it.
    EXPECT_EQ(Count(20, 225, 420, 245, red), 0);

    // Glyph heights follow the size: the red capitals about 47 pixels, the small word's
    // letters at most its 20-pixel em.
    auto rows = [&](int x0, int y0, int x1, int y1, auto&& test) {
        int lo = kHeight, hi = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (test(At(x, y))) lo = std::min(lo, y), hi = std::max(hi, y);
        return hi - lo + 1;
    };
    auto yellow = [](const Pixel& p) { return p.r > 180 && p.g > 180 && p.b < 90; };
    EXPECT_NEAR(rows(20, 250, 420, 340, red), 47, 4);
    const int small = rows(20, 150, 150, 240, yellow);
    EXPECT_GT(small, 8);
    EXPECT_LE(small, 20);

    // Radial fill: the left half green, the right half the background.
    EXPECT_TRUE(Near(At(45, 90), 0, 255, 0));
    EXPECT_TRUE(Near(At(45, 130), 0, 255, 0));
    EXPECT_TRUE(Near(At(95, 90), 0, 0, 102));
    EXPECT_TRUE(Near(At(95, 50), 0, 0, 102));

    // The button in its normal colour, its label white in the middle and nowhere else.
    EXPECT_TRUE(Near(At(165, 45), 255, 128, 0));
    EXPECT_GT(Count(215, 60, 265, 90, white), 100);
    EXPECT_EQ(Count(160, 40, 200, 110, white), 0);

    // Scroll view: grey viewport, the magenta item inside it, cut at the viewport's top edge.
    EXPECT_TRUE(Near(At(365, 45), 128, 128, 128));
    EXPECT_TRUE(Near(At(440, 150), 255, 0, 255));
    EXPECT_TRUE(Near(At(440, 158), 255, 0, 255));
    EXPECT_TRUE(Near(At(440, 165), 0, 0, 102)) << "the item runs past the viewport but the mask cuts it";
    EXPECT_TRUE(Near(At(440, 190), 0, 0, 102));

    // Pictures: the right way up, and the wide one 80x40.
    EXPECT_TRUE(Near(At(200, 155), 255, 0, 0));
    EXPECT_TRUE(Near(At(200, 205), 0, 255, 0));
    EXPECT_TRUE(Near(At(300, 145), 255, 0, 0));
    EXPECT_TRUE(Near(At(300, 175), 0, 255, 0));
    EXPECT_TRUE(Near(At(300, 200), 0, 0, 102)) << "the wide picture keeps its aspect";

    // Canvas group alpha: half white over the background.
    EXPECT_TRUE(Near(At(590, 70), 128, 128, 178, 12));

    // Sorting: the top canvas's cyan over the main canvas's white square.
    EXPECT_TRUE(Near(At(580, 300), 0, 255, 255));
    EXPECT_TRUE(Near(At(545, 265), 255, 255, 255));

    // A finger on the button: it takes the pressed tint while held, and clicks on release.
    Input::InjectTouchDown(0, {240, 60});
    RenderFrames(2, "ui_test_canvas_pressed");
    EXPECT_TRUE(Near(At(165, 45), 200, 100, 0));
    Input::InjectTouchUp(0, {240, 60});
    RenderFrames(2, "ui_test_canvas_released");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Near(At(165, 45), 255, 128, 0));
}

// A world-space canvas in front of the camera: drawn through that camera, hidden where a
// nearer wall stands, and its text rasterised too.
TEST_F(UiScreenshotTest, WorldSpaceCanvasShowsThroughItsCameraBehindNearerWalls) {
    bool skipped = false;
    if (RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
        return;
    }
    ASSERT_TRUE(OpenWindow());
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->transform()->setPosition({0, 0, -10});
    Camera* cam = camObj->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = kBackground;

    // A wall nearer than the canvas over its right part.
    Material wallMaterial(ShaderKind::Unlit);
    wallMaterial.setColor({0.5f, 0.5f, 0.5f, 1});
    GameObject* wall = CreatePrimitive(PrimitiveType::Cube);
    wall->transform()->setPosition({2, 0, -2});
    wall->transform()->setLocalScale({2, 4, 0.2f});
    wall->GetComponent<MeshRenderer>()->setSharedMaterial(&wallMaterial);

    // 400 x 200 canvas units, 0.01 world units each: 4 x 2 at the origin.
    ui::Canvas* canvas = MakeCanvas("Bar");
    canvas->setRenderMode(ui::Canvas::RenderMode::WorldSpace);
    canvas->worldCamera = cam;
    auto* rt = static_cast<ui::RectTransform*>(canvas->transform());
    rt->setSizeDelta({400, 200});
    rt->setPosition({0, 0, 0});
    rt->setLocalScale(Vec3(0.01f));
    MakeImage("Panel", canvas->transform(), {0, 0}, {400, 200}, {1, 1, 0, 1});
    ui::Text* text =
        MakeText("Name", canvas->transform(), {10, 100}, {200, 90}, "<color=#0000FF>Bot</color>", 60);
    text->raycastTarget = false;

    RenderFrames(2, "ui_world_canvas");
    auto at = [&](const Vec3& world) {
        Vec3 p = cam->WorldToScreenPoint(world);
        return At(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    EXPECT_TRUE(Near(at({-1.5f, -0.8f, 0}), 255, 255, 0)) << "the panel";
    EXPECT_TRUE(Near(at({1.8f, -0.8f, 0}), 128, 128, 128)) << "the wall in front of the panel hides it";
    EXPECT_TRUE(Near(at({-2.5f, 0, 0}), 0, 0, 102)) << "beside the panel";
    // The blue name in the panel's upper-left quarter.
    Vec3 lo = cam->WorldToScreenPoint({-1.9f, 0, 0}), hi = cam->WorldToScreenPoint({0, 0.95f, 0});
    auto blue = [](const Pixel& p) { return p.b > 180 && p.r < 80 && p.g < 80; };
    EXPECT_GT(Count(static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x),
                    static_cast<int>(hi.y), blue),
              50);
}
