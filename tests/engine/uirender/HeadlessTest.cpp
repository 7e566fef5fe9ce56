// Without a window: pictures are still looked up and give the UI their sizes, canvases are
// built but nothing is drawn, and world-space canvases take touches through their camera.
#include <filesystem>
#include <vector>

#include "UiWorld.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Sprites.h"
#include "engine/uirender/UiRenderer.h"
#include "tests/support/TempFolder.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Runs the UI with no render backend and checks what must still work: picture sizes, draw lists,
// renderer counts and touches on a world-space canvas. The fixture writes one PNG into a temporary
// folder and makes that folder the content root, so sprite names in the tests resolve against it.
// Tests build objects, advance the world with Step and then read the results. Teardown puts the
// previous root back.
class HeadlessTest : public UiWorld {
  protected:
    void SetUp() override {
        UiWorld::SetUp();
        // Saved before the assertion below can leave SetUp early, so TearDown has the right root
        // to restore even then.
        savedRoot_ = engine::Content::Root();
        root_ = content_.path();
        std::filesystem::create_directories(root_ / "Pictures");
        // A 40x20 picture.
        std::vector<uint8_t> px(40 * 20 * 4, 255);
        ASSERT_TRUE(engine::WritePng((root_ / "Pictures" / "Wide.png").string(), px, 40, 20));
        engine::Content::SetRoot(root_);
        engine::ui::Sprites::Clear();
    }
    void TearDown() override {
        UiWorld::TearDown();
        engine::ui::Sprites::Clear();
        engine::Content::SetRoot(savedRoot_);
    }
    // As a member, the folder object outlives TearDown, so the content root has moved away from it
    // before it is destroyed.
    testsupport::TempFolder content_{"uirender_content"};
    std::filesystem::path root_, savedRoot_;
};

}  // namespace

TEST_F(HeadlessTest, PicturesGiveImagesTheirSizeInTheFirstFrame) {
    // The precondition of the test: with a backend present, the sizes below would not show that
    // lookup works without one.
    ASSERT_EQ(engine::RenderSystem::backend(), nullptr);
    engine::ui::Canvas* canvas = MakeCanvas("Canvas");
    engine::ui::Image* image =
        MakeImage("Picture", canvas->transform(), {0, 0}, {100, 100}, engine::Color::White());
    image->sprite = "Pictures/Wide";
    image->preserveAspect = true;
    Step();
    Vec2 px;
    ASSERT_TRUE(engine::ui::Sprites::Size("Pictures/Wide", px));
    EXPECT_EQ(px, Vec2(40, 20));
    // The list of the frame that found the picture already keeps its aspect: 100 x 50.
    const engine::ui::DrawList& list = canvas->drawList();
    // Stops the test here on an empty list, since the next line indexes the first command.
    ASSERT_EQ(list.commands.size(), 1u);
    const auto& c = list.commands[0].corners;
    // Corners 0 and 2 are diagonal opposites, so their differences are the drawn width and height.
    // The 40x20 picture is 2:1, so a 100 wide square keeps its width and its height becomes 100 *
    // 20 / 40 = 50.
    EXPECT_NEAR(c[2].x - c[0].x, 100.f, 1e-3f);
    EXPECT_NEAR(c[2].y - c[0].y, 50.f, 1e-3f);

    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->rect().size(), Vec2(40, 20));
}

TEST_F(HeadlessTest, NativeSizeIsKnownBeforeThePictureIsEverDrawn) {
    engine::ui::Canvas* canvas = MakeCanvas("Canvas");
    engine::ui::Image* image =
        MakeImage("Icon", canvas->transform(), {0, 0}, {100, 100}, engine::Color::White());
    image->sprite = "Pictures/Wide";
    // No Step has run yet, so the size has to come from this call and not from an earlier frame.
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->rect().size(), Vec2(40, 20));
    // A name with no picture leaves the rectangle as it is.
    image->sprite = "Pictures/Missing";
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->rect().size(), Vec2(40, 20));
}

TEST_F(HeadlessTest, CanvasesAreBuiltButNothingIsDrawn) {
    engine::ui::Canvas* canvas = MakeCanvas("Canvas");
    MakeImage("A", canvas->transform(), {0, 0}, {10, 10}, engine::Color::White());
    MakeImage("B", canvas->transform(), {20, 0}, {10, 10}, engine::Color::White())->sprite = "Pictures/None";
    Step();
    const engine::uirender::UiRenderStats& s = engine::uirender::UiRenderer::stats();
    EXPECT_EQ(s.canvases, 1);
    // B counts as a rectangle although its picture does not exist.
    EXPECT_EQ(s.rects, 2);
    EXPECT_EQ(s.batches, 0);
    Vec2 px;
    EXPECT_FALSE(engine::ui::Sprites::Size("Pictures/None", px));
}

TEST_F(HeadlessTest, WorldSpaceCanvasTakesTouchesThroughItsCamera) {
    auto* camObj = engine::GameObject::Create("Camera");
    camObj->transform()->setPosition({0, 0, -10});
    engine::Camera* camera = camObj->AddComponent<engine::Camera>();

    engine::ui::Canvas* canvas = MakeCanvas("Bar");
    canvas->setRenderMode(engine::ui::Canvas::RenderMode::WorldSpace);
    canvas->worldCamera = camera;
    auto* rt = static_cast<engine::ui::RectTransform*>(canvas->transform());
    rt->setSizeDelta({200, 100});
    rt->setPosition({2, 0, 0});
    // 200 x 100 canvas units at 0.01 make a bar of 2 x 1 world units.
    rt->setLocalScale(Vec3(0.01f));
    auto* image = MakeImage("Button", canvas->transform(), {0, 0}, {200, 100}, engine::Color::White());
    int clicks = 0;
    image->gameObject()->AddComponent<engine::ui::Button>()->onClick.AddListener([&] { ++clicks; });
    Step();

    // Projecting the canvas position gives the touch point in pixels, so the test needs no numbers
    // from the camera's projection.
    const Vec3 onScreen = camera->WorldToScreenPoint({2, 0, 0});
    engine::Input::InjectTouchDown(2, Vec2(onScreen));
    // The press gets its own frame, so it can be checked before the release with the same touch id
    // completes the click.
    Step();
    EXPECT_EQ(engine::ui::EventSystem::Get().PressedObject(2), image->gameObject());
    engine::Input::InjectTouchUp(2, Vec2(onScreen));
    Step();
    EXPECT_EQ(clicks, 1);

    // A touch at the middle of the screen misses the bar, which stands to the right.
    engine::Input::InjectTouchDown(2, {320, 180});
    Step();
    // The id was used for the click above, so null also shows that the earlier press was let go.
    EXPECT_EQ(engine::ui::EventSystem::Get().PressedObject(2), nullptr);
}
