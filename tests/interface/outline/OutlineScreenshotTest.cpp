// The outline in a real window (under Xvfb when there is no display), through OpenGL 3.3 core
// and OpenGL ES 3.0: a grey cube outlined in red on a dark floor, against the same picture
// without the outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "interface/outline/IgnoreOutline.h"
#include "interface/outline/OutlineBehaviour.h"
#include "interface/outline/OutlineFeature.h"
#include "interface/outline/OutlineResources.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldTest.h"
#include "tests/support/XvfbRun.h"

namespace {

using namespace Plugins::Outline;
using testsupport::Pixel;

constexpr int kWidth = 640, kHeight = 360;

struct Frame {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // x from the left, y from the bottom.
    Pixel At(int x, int y) const {
        // Rows run from the bottom with four bytes a pixel: in a 640 wide frame, x 3 and y 2 start
        // at byte (2 * 640 + 3) * 4 = 5132. Coordinates outside the picture read the nearest edge
        // pixel, so probes just past a silhouette need no bounds check, but the frame must hold at
        // least one pixel.
        size_t i = (static_cast<size_t>(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

// A difference of 1 in a channel counts as equal, so rounding between two renders is not taken for
// a change.
bool Same(const Pixel& a, const Pixel& b) {
    return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
}

// The parameter picks the API: true opens an OpenGL ES window, false a desktop OpenGL one. The
// fixture owns the materials, resources, feature and pipeline that the scene refers to by plain
// pointer; being members, they outlive TearDown, so those pointers hold until the world is gone.
class OutlineScreenshotTest : public testsupport::WorldTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The feature's reset is static, so it runs before and after each case to keep one case's
        // state from reaching the next.
        OutlineFeature::ResetForTests();
    }
    void TearDown() override {
        OutlineFeature::ResetForTests();
        window_.reset();
        WorldTest::TearDown();
    }

    // Returns false on failure rather than asserting, since a fatal gtest assertion cannot be used
    // in a function that returns a value; the caller's ASSERT_TRUE ends the test.
    bool OpenWindow(bool gles) {
        std::string error;
        engine::WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.vsync = false;
        o.gles = gles;
        window_ = engine::Window::Create(o, error);
        if (!window_) ADD_FAILURE() << error;
        return window_ != nullptr;
    }
    // Steps three frames and swaps only the first two before reading. The third must be read
    // before its swap, because the back buffer's content is undefined afterwards.
    Frame Render(const std::string& name) {
        Frame f;
        for (int i = 0; i < 3; ++i) {
            window_->PumpEvents();
            Step();
            if (i < 2) window_->Swap();
        }
        EXPECT_TRUE(window_->ReadPixels(f.rgba, f.w, f.h));
        engine::WritePng((testsupport::KeptFolder("botchase-pictures") / (name + ".png")).string(), f.rgba,
                         f.w, f.h);
        window_->Swap();
        return f;
    }
    // The vector holds owning pointers, so the returned address stays valid when later calls make
    // it grow.
    engine::Material* Unlit(const engine::Color& c) {
        materials_.push_back(std::make_unique<engine::Material>(engine::ShaderKind::Unlit));
        materials_.back()->setColor(c);
        return materials_.back().get();
    }
    // The parent is set before the position and scale, so both are applied with the parent in
    // place. The scale is local and multiplies with the parent's.
    engine::GameObject* Put(engine::PrimitiveType t, const engine::Vec3& at, const engine::Vec3& scale,
                            engine::Material* m, engine::Transform* parent = nullptr) {
        engine::GameObject* g = engine::CreatePrimitive(t);
        if (parent) g->transform()->setParent(parent);
        g->transform()->setPosition(at);
        g->transform()->setLocalScale(scale);
        g->GetComponent<engine::MeshRenderer>()->setSharedMaterial(m);
        return g;
    }

    // The outline feature in the pipeline and a main camera clearing to the background.
    engine::Camera* OutlinedScene(const engine::Vec3& cameraAt, const engine::Color& background) {
        feature_.SetResources(&resources_);
        pipeline_.AddFeature(&feature_);
        engine::GraphicsSettings::setRenderPipeline(&pipeline_);
        engine::GameObject* camObj = engine::GameObject::Create("Main Camera");
        camObj->setTag("MainCamera");
        camObj->transform()->setPosition(cameraAt);
        auto* cam = camObj->AddComponent<engine::Camera>();
        cam->clearFlags = engine::CameraClearFlags::SolidColor;
        cam->backgroundColor = background;
        return cam;
    }

    std::unique_ptr<engine::Window> window_;
    std::vector<std::unique_ptr<engine::Material>> materials_;
    // The pipeline points to the feature and the feature to the resources. Members are destroyed
    // in reverse order, so each user goes before what it uses; keep this order of declaration.
    OutlineResources resources_;
    OutlineFeature feature_;
    engine::RenderPipelineAsset pipeline_;
};

// Renders one unchanged scene three times, with the outline disabled, at width 4 and at width 0,
// so a difference between the pictures can only come from the outline. The silhouette is measured
// in the first picture and then used to judge the other two.
TEST_P(OutlineScreenshotTest, ARedOutlineRingsTheCubeAndNothingElseChanges) {
    bool skipped = false;
    // A true result means the body must not go on in this process; skipped tells whether that is
    // because no display could be had.
    if (testsupport::RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
        return;
    }
    const bool gles = GetParam();
    ASSERT_TRUE(OpenWindow(gles));

    engine::Camera* cam = OutlinedScene({0, 1, -6}, {0.1f, 0.1f, 0.2f, 1});
    Put(engine::PrimitiveType::Plane, {0, -0.75f, 0}, {3, 1, 3}, Unlit({0.15f, 0.15f, 0.15f, 1}));
    engine::GameObject* cube =
        Put(engine::PrimitiveType::Cube, {0, 0, 0}, {1.5f, 1.5f, 1.5f}, Unlit({0.5f, 0.5f, 0.5f, 1}));
    // A prop carried by the cube, kept out of its outline.
    engine::GameObject* ignored = engine::GameObject::Create("Ignored", cube->transform());
    ignored->AddComponent<IgnoreOutline>();
    engine::GameObject* prop = Put(engine::PrimitiveType::Cube, {3.5f, 0, 0}, {0.8f, 0.8f, 0.8f},
                                   Unlit({0.5f, 0.5f, 0.5f, 1}), ignored->transform());
    auto* outline = cube->AddComponent<OutlineBehaviour>();
    outline->Settings.SetColor(engine::Color::Red());
    outline->Settings.SetWidth(4);
    outline->Settings.SetIntensity(2);
    outline->Settings.SetUpdateMode(EOutlineUpdateMode::Children);
    outline->setEnabled(false);

    const std::string api = gles ? "gles" : "gl";
    Frame plain = Render("outline_" + api + "_none");
    outline->setEnabled(true);
    Frame ringed = Render("outline_" + api + "_width4");
    // The behaviour stays enabled here, so this covers drawing with a zero width, not the disabled
    // case already in the plain picture.
    outline->Settings.SetWidth(0);
    Frame none = Render("outline_" + api + "_width0");
    ASSERT_EQ(plain.w, ringed.w);

    // The cube's silhouette in the plain picture: its grey, and the box around it.
    auto isCube = [](const Pixel& p) { return p.r > 110 && p.r < 145 && std::abs(p.r - p.b) < 6; };
    engine::Vec3 c = cam->WorldToScreenPoint(cube->transform()->position());
    engine::Vec3 pc = cam->WorldToScreenPoint(prop->transform()->position());
    const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);
    // A grey of 0.5 is about 128 in 8 bits, inside the 110 to 145 band, while the floor's 0.15 is
    // about 38. If the centre were not grey, the measurements below would start from nothing.
    ASSERT_TRUE(isCube(plain.At(cx, cy)));
    int right = cx;
    // Ends with right on the last grey pixel of the centre row, or on the picture's last column.
    while (right + 1 < plain.w && isCube(plain.At(right + 1, cy)))
        ++right;
    // The box starts inside out, so the first cube pixel found sets all four sides.
    int x0 = plain.w, y0 = plain.h, x1 = 0, y1 = 0;
    std::vector<uint8_t> inside(static_cast<size_t>(plain.w) * plain.h, 0);
    for (int y = 0; y < plain.h; ++y)
        for (int x = 0; x < plain.w; ++x)
            // The prop is the same grey; only the cube's side of the picture counts.
            if (isCube(plain.At(x, y)) && x < (cx + static_cast<int>(pc.x)) / 2) {
                // The limit lies halfway between the two centres: with the cube at 320 and the
                // prop at 540, only columns below 430 count.
                inside[static_cast<size_t>(y) * plain.w + x] = 1;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }

    // Two pixels past the last grey one lies within the 4 wide ring and leaves a pixel for a
    // blended edge. Red must also rise by more than 40 over the plain picture, so the background
    // cannot pass for an outline.
    Pixel just = ringed.At(right + 2, cy), before = plain.At(right + 2, cy);
    EXPECT_TRUE(just.r > before.r + 40 && just.r > just.g + 40 && just.r > just.b + 40)
        << api << ": red just outside the silhouette: " << just.r << "," << just.g << "," << just.b;

    int changedInside = 0, changedFar = 0, changedAroundProp = 0, changedAtZero = 0, black = 0;
    for (int y = 0; y < plain.h; ++y)
        for (int x = 0; x < plain.w; ++x) {
            const Pixel p = plain.At(x, y), r = ringed.At(x, y), z = none.At(x, y);
            // Outside the box grown by 64 on any one side is enough: with x0 at 240, column 175 is
            // far and 176 is not, unless its row is.
            const bool far = x < x0 - 64 || x > x1 + 64 || y < y0 - 64 || y > y1 + 64;
            if (inside[static_cast<size_t>(y) * plain.w + x] && !Same(p, r)) ++changedInside;
            if (far && !Same(p, r)) ++changedFar;
            // Covers a square of 79 by 79 pixels around the prop's centre, offsets -39 to 39.
            if (std::abs(x - static_cast<int>(pc.x)) < 40 && std::abs(y - static_cast<int>(pc.y)) < 40 &&
                !Same(p, r))
                ++changedAroundProp;
            if (!Same(p, z)) ++changedAtZero;
            // The scene has no black surface or background, so a black pixel can only come from
            // the outline pass. This looks at the width 0 picture alone and does not depend on the
            // comparison with the plain one.
            if (z.r == 0 && z.g == 0 && z.b == 0) ++black;
        }
    EXPECT_EQ(changedInside, 0) << api << ": the cube itself keeps its picture";
    EXPECT_EQ(changedFar, 0) << api << ": 64 pixels away nothing changes";
    EXPECT_EQ(changedAroundProp, 0) << api << ": the prop under IgnoreOutline has no outline";
    EXPECT_EQ(changedAtZero, 0) << api << ": a width of 0 draws nothing";
    EXPECT_EQ(black, 0) << api << ": no black (or NaN) pixel at a width of 0";
}

TEST_P(OutlineScreenshotTest, CubesOverOneAnotherEachGetTheirOwnColour) {
    bool skipped = false;
    if (testsupport::RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
        return;
    }
    const bool gles = GetParam();
    ASSERT_TRUE(OpenWindow(gles));
    engine::Camera* cam = OutlinedScene({0, 0, -6}, {0.1f, 0.1f, 0.1f, 1});
    // Their outlines' rectangles overlap, so they take two channels of the shared targets.
    struct Want {
        engine::Vec3 at;
        engine::Color color;
        int side;  // the free edge looked at: -1 left, 1 right
    };
    // Each cube is probed on its outer side, near x = -1.5 for red and 1.5 for blue, away from the
    // other cube's outline.
    const Want cubes[] = {{{-0.9f, 0, 0}, engine::Color::Red(), -1},
                          {{0.9f, 0, -0.5f}, engine::Color::Blue(), 1}};
    engine::GameObject* objects[2];
    for (int i = 0; i < 2; ++i) {
        objects[i] =
            Put(engine::PrimitiveType::Cube, cubes[i].at, {1.2f, 1.2f, 1.2f}, Unlit({0.5f, 0.5f, 0.5f, 1}));
        auto* o = objects[i]->AddComponent<OutlineBehaviour>();
        o->Settings.SetColor(cubes[i].color);
        o->Settings.SetWidth(4);
        o->Settings.SetIntensity(2);
    }
    const std::string api = gles ? "gles" : "gl";
    Frame ringed = Render("outline_" + api + "_two");
    auto isCube = [](const Pixel& p) { return p.r > 110 && p.r < 145 && std::abs(p.r - p.b) < 6; };
    for (int i = 0; i < 2; ++i) {
        engine::Vec3 c = cam->WorldToScreenPoint(cubes[i].at);
        int x = static_cast<int>(c.x);
        const int y = static_cast<int>(c.y);
        ASSERT_TRUE(isCube(ringed.At(x, y))) << api << " cube " << i << " keeps its grey inside";
        // Walks from the centre to the last grey pixel on the free side; the bounds on x keep the
        // next column inside the picture.
        while (x > 0 && x < ringed.w - 1 && isCube(ringed.At(x + cubes[i].side, y)))
            x += cubes[i].side;
        const Pixel p = ringed.At(x + 2 * cubes[i].side, y);
        // The wanted channel must beat both others by more than 40, so a mix of the two outlines
        // such as (200, 0, 180) counts as neither red nor blue.
        const bool red = p.r > p.g + 40 && p.r > p.b + 40, blue = p.b > p.g + 40 && p.b > p.r + 40;
        EXPECT_TRUE(i == 0 ? red : blue)
            << api << " cube " << i << ": just past its free edge " << p.r << "," << p.g << "," << p.b;
    }
}

// The names tell the two runs apart in the test list: false gives Gl33 and true gives Gles3.
INSTANTIATE_TEST_SUITE_P(GlAndGles, OutlineScreenshotTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles3" : "Gl33"; });

}  // namespace
