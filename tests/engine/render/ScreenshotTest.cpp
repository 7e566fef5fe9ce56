// Renders a test scene in a real window (under Xvfb when there is no display) and reads back
// pixel colours where each part of the scene must show.
#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"
#include "tests/support/WorldTest.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/EyeFeature.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <SDL.h>

#include "tests/support/XvfbRun.h"

using testsupport::Pixel;
using testsupport::RunUnderXvfbIfNeeded;
using namespace engine;

namespace {

// The window size, which the tests also use to place pixel reads such as the screen centre at
// (320, 180).
constexpr int kWidth = 640, kHeight = 360;

// Fixture for tests that judge a scene by its pixels. A test opens the window, builds its scene,
// calls RenderFrames, which copies the picture into pixels_, and then looks up points with At,
// mostly at positions projected by the same camera that drew them.
class ScreenshotTest : public testsupport::WorldTest {
  protected:
    // The base class clears up first, while the window is still there; the window goes last.
    void TearDown() override {
        WorldTest::TearDown();
        window_.reset();
    }

    // Records the failure with its reason but does not stop the test, so callers wrap the result
    // in ASSERT_TRUE.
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

    // Runs n frames and copies the last one into pixels_. The PNG has the same name at each call,
    // so the file holds the picture of the latest call.
    void RenderFrames(int n) {
        for (int i = 0; i < n; ++i) {
            window_->PumpEvents();
            Step();
            // The last frame stays unswapped, because the back buffer's content is undefined after
            // a swap and ReadPixels must see that frame. With n = 3 the swaps follow frames 0 and
            // 1 but not 2.
            if (i + 1 < n) window_->Swap();
        }
        ASSERT_TRUE(window_->ReadPixels(pixels_, w_, h_));
        // Kept for people to look at.
        WritePng((testsupport::KeptFolder("botchase-pictures") / "render_test_scene.png").string(), pixels_,
                 w_, h_);
    }

    // Rows count from the bottom, as in WorldToScreenPoint, so a larger y is higher in the
    // picture. Points outside the picture are moved to its nearest edge. Needs a RenderFrames call
    // first: until then w_ and h_ are 0 and there is no pixel to return.
    Pixel At(int x, int y) const {
        x = std::clamp(x, 0, w_ - 1);
        y = std::clamp(y, 0, h_ - 1);
        // Four bytes per pixel, with the fourth left out of the result. In a picture 640 wide, (2,
        // 1) starts at byte (640 + 2) * 4 = 2568.
        size_t i = (static_cast<size_t>(y) * w_ + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // Cuts the fractions off to get the pixel and ignores the depth in z.
    Pixel At(const Vec3& screen) const { return At(static_cast<int>(screen.x), static_cast<int>(screen.y)); }

    // `keep` owns the material and the caller gets a plain pointer. That pointer stays good while
    // the vector grows, since growing moves the unique_ptrs and not the materials. `keep` must
    // live as long as something draws with them.
    static Material* Colored(std::vector<std::unique_ptr<Material>>& keep, ShaderKind kind, const Color& c) {
        keep.push_back(std::make_unique<Material>(kind));
        keep.back()->setColor(c);
        return keep.back().get();
    }

    // The main camera at `at`, turned by `euler`, clearing to `background`.
    static Camera* MainCamera(const Vec3& at, const Vec3& euler, const Color& background) {
        GameObject* g = GameObject::Create("Main Camera");
        g->setTag("MainCamera");
        g->transform()->setPosition(at);
        g->transform()->setEulerAngles(euler);
        Camera* cam = g->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = background;
        return cam;
    }

    // The renderer is handed the caller's material by pointer, so a later change to that material,
    // such as a new texture, shows on the object as well.
    GameObject* Primitive(PrimitiveType t, const Vec3& at, const Vec3& scale, Material* m) {
        GameObject* g = CreatePrimitive(t);
        g->transform()->setPosition(at);
        g->transform()->setLocalScale(scale);
        g->GetComponent<MeshRenderer>()->setSharedMaterial(m);
        return g;
    }

    std::unique_ptr<Window> window_;
    // The last picture read, four bytes per pixel, bottom row first; w_ and h_ are its size.
    std::vector<uint8_t> pixels_;
    int w_ = 0, h_ = 0;
};

TEST_F(ScreenshotTest, MinimisingRestoringAndTheSystemsBackgroundEventsPauseAndResumeTheApp) {
    bool skipped = false;
    // A true result ends the test in this process: as skipped when `skipped` was set, otherwise
    // with a plain return and no checks made here.
    if (RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
        return;
    }
    ASSERT_TRUE(OpenWindow());
    // Writes down the pause callbacks in the order they arrive, so that missing, doubled and
    // swapped calls all show.
    struct Watcher : Component {
        std::vector<std::string> seen;
        void OnApplicationPause(bool paused) override { seen.push_back(paused ? "paused" : "resumed"); }
    };
    Watcher* w = GameObject::Create("Watcher")->AddComponent<Watcher>();
    RenderFrames(2);
    World::Get().SetApplicationPaused(false);  // whatever the window's first focus events said
    // Cleared after the forced resume, not before it: a "resumed" caused by that call would
    // otherwise sit at the front of the list and shift the comparisons below.
    w->seen.clear();

    // Window events share one type and carry their kind in window.event, while the app events
    // below are told apart by type alone. Hence the two helpers.
    auto windowEvent = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    auto appEvent = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    // Pause and resume alternate, so each event changes the state the one before it left. The
    // first pair comes from the window, the second from the system.
    const std::pair<SDL_Event, const char*> steps[] = {
        {windowEvent(SDL_WINDOWEVENT_MINIMIZED), "paused"},
        {windowEvent(SDL_WINDOWEVENT_RESTORED), "resumed"},
        {appEvent(SDL_APP_WILLENTERBACKGROUND), "paused"},
        {appEvent(SDL_APP_DIDENTERFOREGROUND), "resumed"},
    };
    std::vector<std::string> expected;
    for (auto [event, heard] : steps) {
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative number on error. The callback is expected once PumpEvents has taken the event
        // from the queue.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        ASSERT_TRUE(window_->PumpEvents());
        // The whole history is compared after each step, so an extra callback fails as surely as a
        // missing one. After the third step it must be paused, resumed, paused.
        expected.push_back(heard);
        EXPECT_EQ(w->seen, expected);
    }
}

TEST_F(ScreenshotTest, TestSceneShowsEveryPart) {
    bool skipped = false;
    if (RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
        return;
    }
    ASSERT_TRUE(OpenWindow());
    // Owns the materials of the scene until the end of the test.
    std::vector<std::unique_ptr<Material>> mats;

    // Stands at z = -6 and looks along +z, so a larger z is farther away and +x is to the right.
    Camera* cam = MainCamera({0, 1.5f, -6}, {0, 0, 0}, Color::Black());

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->setEulerAngles({50, 30, 0});
    sun->AddComponent<Light>()->intensity = 1.0f;

    Primitive(PrimitiveType::Plane, {0, 0, 0}, {2, 1, 2}, Colored(mats, ShaderKind::Lit, {0.5f, 0.5f, 0.5f}));
    // Centred at y = 2.5 with height 5 and depth 0.2, the wall reaches from the floor to y = 5 and
    // its near face is at z = 5.9.
    Primitive(PrimitiveType::Cube, {0, 2.5f, 6}, {14, 5, 0.2f},
              Colored(mats, ShaderKind::Lit, {0.8f, 0.8f, 0.75f}));
    // The three coloured shapes are unlit, so the sun does not shade them and the checks can ask
    // for nearly pure colours.
    GameObject* red = Primitive(PrimitiveType::Cube, {2.2f, 1, 0}, {1, 1, 1},
                                Colored(mats, ShaderKind::Unlit, Color::Red()));
    GameObject* green = Primitive(PrimitiveType::Sphere, {-2.2f, 1, 0}, {1.2f, 1.2f, 1.2f},
                                  Colored(mats, ShaderKind::Unlit, Color::Green()));
    GameObject* blue = Primitive(PrimitiveType::Cylinder, {0, 0.8f, 1}, {0.6f, 0.4f, 0.6f},
                                 Colored(mats, ShaderKind::Unlit, Color::Blue()));

    // Behind the wall, on the enemy layer: only the eye feature shows it.
    GameObject* enemy = Primitive(PrimitiveType::Capsule, {-3.5f, 3.5f, 9}, {1, 1, 1},
                                  Colored(mats, ShaderKind::Lit, Color::White()));
    enemy->setLayer(9);
    RenderPipelineAsset eye;
    // The asset takes the feature over, so `feature` is good for as long as `eye` is. The cast is
    // exact, as the object was made as an EyeFeature on this same line.
    auto* feature = static_cast<EyeFeature*>(eye.AddOwnedFeature(std::make_unique<EyeFeature>()));
    // Nothing else in the scene is magenta and the capsule's own material is white, so a magenta
    // pixel can come only from this override. The line from the camera to the capsule crosses z =
    // 5.9 at about (-2.8, 3.1), well inside the wall.
    feature->setOverrideMaterial(Colored(mats, ShaderKind::Solid, {1, 0, 1, 1}));
    GraphicsSettings::setRenderPipeline(&eye);

    // A second camera draws into a texture shown on a quad.
    RenderTexture minimap(64, 64);
    GameObject* mapCamObj = GameObject::Create("Map Camera");
    mapCamObj->transform()->setPosition({0, 20, 0});
    Camera* mapCam = mapCamObj->AddComponent<Camera>();
    mapCam->clearFlags = CameraClearFlags::SolidColor;
    mapCam->backgroundColor = Color::Yellow();
    // An empty mask draws no objects, so the texture holds just the yellow background.
    mapCam->cullingMask = 0;
    mapCam->setTargetTexture(&minimap);
    Material* screenMat = Colored(mats, ShaderKind::Unlit, Color::White());
    // The material is white, so the texture's yellow comes through unchanged and the quad must
    // look yellow.
    screenMat->setMainTexture(&minimap);
    GameObject* screen = Primitive(PrimitiveType::Quad, {3.5f, 3.2f, 4}, {1.2f, 1.2f, 1}, screenMat);

    // A sprite, a particle burst over the dark background, and a trail.
    auto spriteTex = Texture2D::Solid("Cyan", {0, 1, 1, 1}, 32);
    GameObject* sprite = GameObject::Create("Sprite");
    sprite->transform()->setPosition({-4.2f, 3.2f, 4});
    sprite->transform()->setLocalScale({3, 3, 3});
    sprite->AddComponent<SpriteRenderer>()->setSprite(spriteTex->sprite());

    GameObject* burstObj = GameObject::Create("Burst");
    // The wall ends at y = 5, so at this height the particles stand before the black background.
    burstObj->transform()->setPosition({0, 6.2f, 6});
    auto* burst = burstObj->AddComponent<ParticleSystem>();
    burst->main.loop = false;
    // Without speed the particles stay around the point where they were born, which is where the
    // pixel is read.
    burst->main.startSpeed = 0;
    burst->main.startSize = 0.5f;
    burst->main.startLifetime = 5;
    burst->main.startColor = {1, 0.5f, 0, 1};
    burst->shape.shape = ParticleShape::Sphere;
    burst->shape.radius = 0.3f;
    // With no steady emission, whatever shows comes from the burst list.
    burst->emission.rateOverTime = 0;
    burst->emission.bursts = {{0, 200}};

    RenderFrames(3);

    // Reads the pixel at the projected centre of the object, so nothing nearer to the camera may
    // cover that centre. `check` decides on the colour, and a failure prints both the place and
    // the colour found.
    auto expectColor = [&](GameObject* g, const char* what, auto check) {
        Vec3 s = cam->WorldToScreenPoint(g->transform()->position());
        Pixel p = At(s);
        EXPECT_TRUE(check(p)) << what << " at (" << s.x << ", " << s.y << ") is (" << p.r << ", " << p.g
                              << ", " << p.b << ")";
    };
    // A cube at +x of a camera looking along +z is on the right half.
    Vec3 redAt = cam->WorldToScreenPoint(red->transform()->position());
    // The colour checks find their pixels through the camera itself, so a projection mirrored in
    // both drawing and lookup would still pass them. This pins the side: x must be over 320.
    EXPECT_GT(redAt.x, kWidth / 2);
    expectColor(red, "red cube", [](Pixel p) { return p.r > 200 && p.g < 60 && p.b < 60; });
    expectColor(green, "green sphere", [](Pixel p) { return p.g > 200 && p.r < 60 && p.b < 60; });
    expectColor(blue, "blue cylinder", [](Pixel p) { return p.b > 200 && p.r < 60 && p.g < 60; });
    expectColor(enemy, "enemy through the wall", [](Pixel p) { return p.r > 200 && p.b > 200 && p.g < 60; });
    expectColor(sprite, "sprite", [](Pixel p) { return p.g > 200 && p.b > 200 && p.r < 60; });
    // Orange has a green of 0.5, about 128, so the lower limit of 90 leaves room for blending
    // while the limit on blue keeps white and grey out.
    expectColor(burstObj, "particle burst", [](Pixel p) { return p.r > 200 && p.g > 90 && p.b < 60; });
    expectColor(screen, "minimap quad", [](Pixel p) { return p.r > 200 && p.g > 200 && p.b < 60; });
    // Lit surfaces: the floor below the objects and the wall above them are neither black nor saturated.
    Pixel floor = At(kWidth / 2, 20);
    // Row 20 is near the bottom edge, where the floor shows. The limits are wide because the exact
    // shade depends on the lighting.
    EXPECT_GT(floor.r, 40) << "floor";
    EXPECT_LT(floor.r, 250) << "floor";
    // The point lies 0.05 in front of the wall's face and high enough to look over the blue
    // cylinder.
    Pixel wall = At(cam->WorldToScreenPoint({0, 4, 5.85f}));
    EXPECT_GT(wall.r, 60) << "wall";
    EXPECT_TRUE(red->GetComponent<MeshRenderer>()->isVisible());

    // Ends the use of `eye`, a local whose address was handed over above, and sets up the
    // counter-check: the same pixel must no longer be magenta.
    GraphicsSettings::setRenderPipeline(nullptr);
    // expectColor reads the stored picture, so a new frame has to be drawn and read before the
    // next check.
    RenderFrames(1);
    expectColor(enemy, "enemy without the eye feature",
                [](Pixel p) { return !(p.r > 200 && p.b > 200 && p.g < 60); });
}

}  // namespace

namespace {

// An outline made as a render feature, the way the game's outline effect is built: a one-channel
// mask of the chosen renderers, blurred along x into a second target, then along y over the
// camera's picture where the mask is empty.
class OutlineFeature : public RenderFeature {
  public:
    // Renderers to outline. They are not owned and must still exist when the pass runs.
    std::vector<Renderer*> targets;
    Material mask{ShaderKind::OutlineMask};
    // The order gives the pass numbers used in Execute: 0 blurs along x, 1 along y.
    Material blur{std::vector<ShaderKind>{ShaderKind::OutlineBlurH, ShaderKind::OutlineBlurV}};

    void Create() override {
        // The pass reads the targets and materials through this pointer, so the feature must stay
        // at its address. It does, as it is made on the heap and handed over as a unique_ptr.
        pass_.owner = this;
        // Late enough that the outline lies over the opaque and transparent objects already in the
        // picture.
        pass_.renderPassEvent = RenderPassEvent::AfterRenderingTransparents;
        blur.SetColor("_Color", {1, 1, 0, 1});
        blur.SetFloat("_Width", 3);
        blur.SetFloat("_Intensity", 20);
        // A normal curve of deviation 1.5 pixels.
        std::vector<float> w(32);
        // Holds one side of the curve, indexed by the distance in pixels: weight 0 is about 0.266,
        // weight 1 about 0.213 and weight 3 about 0.036. The centre plus twice the others adds up
        // to about 1.
        for (int i = 0; i < 32; ++i)
            w[static_cast<size_t>(i)] =
                std::exp(-(i * i) / (2 * 1.5f * 1.5f)) / std::sqrt(2 * 3.14159f * 1.5f * 1.5f);
        blur.SetFloatArray("_Samples", w);
    }
    void AddRenderPasses(RenderPassQueue& queue, const CameraData& camera) override {
        // Other cameras get no outline; the weapon camera in the test below has no such tag. The
        // queue receives a pointer to the member, not a pass of its own.
        if (camera.camera->CompareTag("MainCamera")) queue.EnqueuePass(&pass_);
    }

  private:
    struct Pass : RenderPass {
        OutlineFeature* owner = nullptr;
        MaterialPropertyBlock block;
        // Draws the mask, blurs it into a second target, then blurs that onto the camera's
        // picture. The mask is needed twice, as the source of the first blur and as the cut-out of
        // the second, so it must stay unchanged in between.
        void Execute(RenderContext& ctx, const CameraData& camera) override {
            // Starts from the camera's own description, so that the mask matches the picture in
            // size, and then changes what a mask does not need.
            RenderTargetDesc desc = camera.cameraTargetDescriptor;
            desc.format = RenderTexture::Format::R8;
            // Without a depth buffer nothing can hide part of a target, so the mask holds its
            // whole silhouette even where another object stands in front.
            desc.depthBits = 0;
            desc.msaaSamples = 1;
            desc.filter = FilterMode::Bilinear;
            RenderTexture* mask = ctx.GetTemporaryRT(Shader::PropertyToID("_OutlineMask"), desc);
            // A second target is needed because a draw must not read the texture it writes to.
            RenderTexture* temp = ctx.GetTemporaryRT(Shader::PropertyToID("_OutlineTemp"), desc);
            ctx.SetRenderTarget(mask, LoadAction::DontCare);
            // The old content was declared unwanted, so the mask has to be emptied before the
            // targets are drawn; leftovers would count as outlined objects.
            ctx.ClearRenderTarget(false, true, Color::Clear());
            for (Renderer* r : owner->targets)
                ctx.DrawRenderer(r, &owner->mask, 0, 0);
            // No clear here, as the fullscreen draw covers the whole target.
            ctx.SetRenderTarget(temp, LoadAction::DontCare);
            block.SetTexture("_MainTex", mask);
            ctx.DrawFullscreen(&owner->blur, 0, &block);
            ctx.SetCameraTarget();
            block.SetTexture("_MainTex", temp);
            // Lets the shader leave the inside alone, which is why the test still finds the cube's
            // own grey at its centre.
            block.SetTexture("_MaskTex", mask);
            ctx.DrawFullscreen(&owner->blur, 1, &block);
        }
    } pass_;
};

TEST_F(ScreenshotTest, ShaderKindsSkyOverlayAndAnOutlineFeature) {
    bool skipped = false;
    if (RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
        return;
    }
    ASSERT_TRUE(OpenWindow());
    std::vector<std::unique_ptr<Material>> mats;
    // The test creates no light, so white ambient light is all that lit materials have to go by.
    RenderSettings::ambientLight = {1, 1, 1, 1};

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->setTag("MainCamera");
    camObj->transform()->setPosition({0, 0, -6});
    Camera* cam = camObj->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::Skybox;
    Material sky(ShaderKind::Sky);
    sky.SetColor("_SkyColor", {0, 0, 1, 1});
    sky.SetColor("_HorizonColor", {0, 0, 0.6f, 1});
    RenderSettings::setSkybox(&sky);

    // Body: below the cut-off height the monster colour, above it the body's own.
    Material* body = Colored(mats, ShaderKind::Body, {1, 0, 0, 1});
    // The capsule is centred at y = 0, so this height cuts it in half.
    body->SetFloat("_CutOffHeight", 0.f);
    body->SetColor("_CutOffColor", {0, 1, 0, 1});
    GameObject* capsule = Primitive(PrimitiveType::Capsule, {-2.5f, 0, 0}, {1, 1, 1}, body);

    // Face: whole at strength 0, the back colour at strength 1.
    Material* whole = Colored(mats, ShaderKind::Face, Color::White());
    whole->SetFloat("_Strength", 0.f);
    Material* gone = Colored(mats, ShaderKind::Face, Color::White());
    gone->SetFloat("_Strength", 1.f);
    // The face itself is white and its back colour blue, so the red and green channels tell the
    // two quads apart.
    gone->SetColor("_BackColor", {0, 0, 1, 1});
    GameObject* faceWhole = Primitive(PrimitiveType::Quad, {0, 1, 0}, {1, 1, 1}, whole);
    GameObject* faceGone = Primitive(PrimitiveType::Quad, {0, -1, 0}, {1, 1, 1}, gone);

    // Outlined cube.
    GameObject* cube = Primitive(PrimitiveType::Cube, {2.5f, 0, 0}, {1.5f, 1.5f, 1.5f},
                                 Colored(mats, ShaderKind::Unlit, {0.5f, 0.5f, 0.5f}));
    RenderPipelineAsset pipeline;
    auto* outline =
        static_cast<OutlineFeature*>(pipeline.AddOwnedFeature(std::make_unique<OutlineFeature>()));
    // The cube is the one target; the other objects must stay without an outline.
    outline->targets.push_back(cube->GetComponent<MeshRenderer>());
    GraphicsSettings::setRenderPipeline(&pipeline);

    // The weapon layer: a second camera on top that clears only depth and sees only its layer,
    // so the weapon shows in front of a wall that stands nearer than the weapon.
    constexpr int kFps = 8;
    // 1 << 8 is 256, the bit of that layer alone. The world camera takes the other layers and the
    // weapon camera just this one.
    cam->cullingMask = ~(1 << kFps);
    // Covers the weapon's place on screen: seen from the world camera it lies at (0.2, -0.133,
    // 0.5), a slope of 0.4 and -0.266, and the weapon lies at (1.2, -0.8, 3) from its own camera,
    // a slope of 0.4 and -0.267. It is nearer, 0.5 against 3, so it would win if its depth were
    // kept.
    Primitive(PrimitiveType::Cube, {0.2f, -0.133f, -5.5f}, {0.2f, 0.2f, 0.05f},
              Colored(mats, ShaderKind::Unlit, {0.5f, 0.5f, 0.5f}));
    GameObject* weaponCamObj = GameObject::Create("Weapon Camera");
    weaponCamObj->transform()->setPosition({100, 0, -6});
    Camera* weaponCam = weaponCamObj->AddComponent<Camera>();
    // The weapon camera has to draw second; if the world camera came after it, the sky would cover
    // the weapon.
    weaponCam->depth = 1;
    // Keeps the world's colours and drops its depth, so the weapon is tested against nothing but
    // its own layer.
    weaponCam->clearFlags = CameraClearFlags::Depth;
    weaponCam->cullingMask = 1 << kFps;
    GameObject* weapon = Primitive(PrimitiveType::Cube, {101.2f, -0.8f, -3}, {0.3f, 0.3f, 1},
                                   Colored(mats, ShaderKind::Unlit, {1, 0.5f, 0, 1}));
    weapon->setLayer(kFps);
    GameObject* hiddenFromWorld = Primitive(PrimitiveType::Cube, {0, -1.5f, -4}, {0.3f, 0.3f, 0.3f},
                                            Colored(mats, ShaderKind::Unlit, {1, 0, 1, 1}));
    hiddenFromWorld->setLayer(kFps);

    RenderFrames(2);
    // Projected with the weapon camera, since the weapon stands 100 units away from the world
    // camera's view.
    Pixel gun = At(weaponCam->WorldToScreenPoint(weapon->transform()->position()));
    // Orange has a green of about 128. The grey piece at the same spot would have a red of 128 too
    // and fail the first limit.
    EXPECT_TRUE(gun.r > 200 && gun.g > 100 && gun.g < 160 && gun.b < 60)
        << "weapon layer over the world " << gun.r << "," << gun.g << "," << gun.b;
    Pixel notDrawn = At(cam->WorldToScreenPoint(hiddenFromWorld->transform()->position()));
    EXPECT_FALSE(notDrawn.r > 200 && notDrawn.b > 200 && notDrawn.g < 60)
        << "the world camera skips the weapon layer";
    Vec3 c = cam->WorldToScreenPoint(capsule->transform()->position());
    // Adding 30 rows goes up, as rows count from the bottom, so the two samples fall on either
    // side of the cut-off at the capsule's centre.
    Pixel upper = At(static_cast<int>(c.x), static_cast<int>(c.y) + 30);
    Pixel lower = At(static_cast<int>(c.x), static_cast<int>(c.y) - 30);
    EXPECT_TRUE(upper.r > 200 && upper.g < 60) << "body above the cut-off " << upper.r << "," << upper.g;
    EXPECT_TRUE(lower.g > 200 && lower.r < 60) << "body below the cut-off " << lower.r << "," << lower.g;
    Pixel w = At(cam->WorldToScreenPoint(faceWhole->transform()->position()));
    Pixel g = At(cam->WorldToScreenPoint(faceGone->transform()->position()));
    EXPECT_TRUE(w.r > 200 && w.g > 200 && w.b > 200) << "face at strength 0";
    EXPECT_TRUE(g.b > 200 && g.r < 60 && g.g < 60) << "face at strength 1";
    Pixel top = At(kWidth / 2, kHeight - 2);
    // The horizon's blue of 0.6 is 153 and the sky's is 255, so any blend of the two stays above
    // 120.
    EXPECT_TRUE(top.b > 120 && top.r < 40 && top.g < 40) << "sky " << top.r << "," << top.g << "," << top.b;

    // The outline: yellow just outside the cube's right edge, the cube's grey inside.
    Vec3 edge = cam->WorldToScreenPoint(cube->transform()->position() + Vec3(0.75f, 0, -0.75f));
    // The cube's half side is 0.75. As it stands to the right of the camera, its near right edge
    // is the outermost one on screen (3.25 / 5.25 against 3.25 / 6.75 for the far edge). Two
    // pixels further right is outside the cube but within the blur.
    Pixel out = At(static_cast<int>(edge.x) + 2, static_cast<int>(edge.y));
    Pixel in = At(cam->WorldToScreenPoint(cube->transform()->position()));
    EXPECT_TRUE(out.r > 200 && out.g > 200 && out.b < 60)
        << "outline " << out.r << "," << out.g << "," << out.b;
    // Grey 0.5 is about 128. Yellow laid over it would push red and blue apart, which the
    // difference under 10 rules out.
    EXPECT_TRUE(in.r > 100 && in.r < 160 && std::abs(in.r - in.b) < 10) << "inside the outline";

    // The lens overlay: a red tint at its transparency, and a red edge with blood.
    Material lens(ShaderKind::Lens);
    lens.SetColor("_Color", {1, 0, 0, 1});
    lens.SetFloat("_Transparency", 0.5f);
    lens.SetFloat("_Blood", 1.f);
    // Covers the whole window and is queued before the frame that must show it.
    RenderSystem::QueueScreenQuad({0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)}, &lens);
    RenderFrames(1);
    Pixel tinted = At(cam->WorldToScreenPoint(faceWhole->transform()->position()));
    // Half red over white gives (1, 0.5, 0.5), so green comes out near 128.
    EXPECT_TRUE(tinted.r > 200 && tinted.g > 100 && tinted.g < 160) << "half red over white " << tinted.g;
    Pixel corner = At(2, 2);
    // The low blue tells the blood from the plain tint: half of the horizon's blue of 153 would
    // alone leave about 76.
    EXPECT_TRUE(corner.r > 100 && corner.g < 30 && corner.b < 30)
        << "blood at the edge " << corner.r << "," << corner.g << "," << corner.b;
}

}  // namespace

namespace {

// What a point light adds to a white floor at (x, 0, z): (1 - distance / range)² times the
// cosine at the floor, which faces up.
struct LightAt {
    Vec3 position;
    Color color;
    float range;
};
// Works out on the CPU what the shader should give. At (0, 0), under a light at height 1 with
// range 4, the falloff is 0.75² = 0.5625 and the cosine 1, so the colour (0.2, 0.6, 1) adds
// (0.1125, 0.3375, 0.5625). The sum may go over 1; the caller clamps it.
Color FloorLight(const std::vector<LightAt>& lights, float x, float z) {
    Color sum = Color::Black();
    for (const LightAt& l : lights) {
        Vec3 d = l.position - Vec3(x, 0, z);
        float dist = glm::length(d);
        // Has to stop at 0 before it is squared: at twice the range the value would be -1, and its
        // square would give full light again.
        float att = std::max(1 - dist / l.range, 0.f);
        // The floor's normal is (0, 1, 0), so the cosine is the height over the distance. The
        // lights must stand above the floor, or the distance could be 0.
        float k = att * att * d.y / dist;
        sum.r += l.color.r * k, sum.g += l.color.g * k, sum.b += l.color.b * k;
    }
    return sum;
}

TEST_F(ScreenshotTest, PointLightsFallOffOverTheirRangeEachInItsOwnColour) {
    bool skipped = false;
    if (RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
        return;
    }
    ASSERT_TRUE(OpenWindow());
    std::vector<std::unique_ptr<Material>> mats;
    // Leaves the lamps as the one source of light, so the floor can be compared with the formula
    // directly.
    RenderSettings::ambientLight = Color::Black();

    // Looks straight down from a height of 9, so the floor points spread over the picture with
    // nothing in front of them.
    Camera* cam = MainCamera({0, 9, 0}, {90, 0, 0}, Color::Black());
    Primitive(PrimitiveType::Plane, {0, 0, 0}, {3, 1, 3}, Colored(mats, ShaderKind::Lit, Color::White()));

    // Three lights of different colours and ranges, one of them (the blue) overlapping the others.
    const std::vector<LightAt> lights{
        {{0, 1, 0}, {0.2f, 0.6f, 1}, 4}, {{-4, 1.5f, 0}, {1, 0.4f, 0}, 3}, {{4, 0.5f, 1}, {0, 1, 0}, 2}};
    for (const LightAt& l : lights) {
        GameObject* g = GameObject::Create("Lamp");
        g->transform()->setPosition(l.position);
        Light* light = g->AddComponent<Light>();
        light->type = LightType::Point;
        light->color = l.color;
        light->range = l.range;
    }
    RenderFrames(2);

    // Covers points right below a lamp, points reached by two lamps, such as (-2, 0, 0), and (6,
    // 0, -4), which is out of reach of all three and must be black.
    const Vec3 spots[] = {{0, 0, 0}, {1.5f, 0, 0}, {-2, 0, 0},   {-4, 0, 0}, {-4, 0, 2},
                          {4, 0, 1}, {3, 0, 1.5f}, {0, 0, 3.5f}, {6, 0, -4}};
    for (const Vec3& at : spots) {
        Color want = FloorLight(lights, at.x, at.z);
        Pixel got = At(cam->WorldToScreenPoint(at));
        // Clamps as the picture does and rounds to the nearest byte: 0.5625 becomes 143. The
        // comparisons allow 4 steps of difference.
        auto channel = [](float v) { return static_cast<int>(std::min(v, 1.f) * 255 + 0.5f); };
        EXPECT_NEAR(got.r, channel(want.r), 4) << "red at " << at.x << ", " << at.z;
        EXPECT_NEAR(got.g, channel(want.g), 4) << "green at " << at.x << ", " << at.z;
        EXPECT_NEAR(got.b, channel(want.b), 4) << "blue at " << at.x << ", " << at.z;
    }
}

TEST_F(ScreenshotTest, EachFogModeFadesAWallTowardTheFogColour) {
    bool skipped = false;
    if (RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
        return;
    }
    ASSERT_TRUE(OpenWindow());
    std::vector<std::unique_ptr<Material>> mats;
    MainCamera({0, 0, 0}, {0, 0, 0}, Color::Black());
    // Its face 5 m from the camera.
    Primitive(PrimitiveType::Cube, {0, 0, 5.5f}, {20, 20, 1},
              Colored(mats, ShaderKind::Unlit, Color::White()));
    // Fog and wall differ in red and green alone, so those two channels measure how much of the
    // wall is left.
    RenderSettings::fogColor = {0, 0, 1, 1};
    RenderSettings::fogStartDistance = 0;
    RenderSettings::fogEndDistance = 10;
    RenderSettings::fogDensity = 0.1f;

    struct Case {
        bool on;
        FogMode mode;
        float kept;  // of the wall's own colour
    };
    // The shares follow from a distance of 5: linear fog from 0 to 10 keeps (10 - 5) / 10 = 0.5,
    // exponential keeps e^-(0.1 * 5), about 0.61, and squared keeps e^-(0.5²), about 0.78. The
    // last case turns fog off after it was on, so a leftover from the frame before would show.
    const Case cases[] = {{false, FogMode::Linear, 1.f},
                          {true, FogMode::Linear, 0.5f},
                          {true, FogMode::Exponential, std::exp(-0.5f)},
                          {true, FogMode::ExponentialSquared, std::exp(-0.25f)},
                          {false, FogMode::ExponentialSquared, 1.f}};
    for (const Case& c : cases) {
        RenderSettings::fog = c.on;
        RenderSettings::fogMode = c.mode;
        RenderFrames(1);
        // At the centre the view meets the wall head-on, so the distance is 5 whether it is
        // measured along the view axis or to the point itself.
        Pixel p = At(kWidth / 2, kHeight / 2);
        EXPECT_NEAR(p.r, c.kept * 255, 4) << "fog " << c.on << " mode " << static_cast<int>(c.mode);
        EXPECT_NEAR(p.g, c.kept * 255, 4) << "fog " << c.on << " mode " << static_cast<int>(c.mode);
        // The white wall and the blue fog both have full blue, so no mix of them lowers it.
        EXPECT_GE(p.b, 250);
    }
    // These settings are static and would otherwise carry the fog over to whatever is drawn after
    // this test.
    RenderSettings::Reset();
}

}  // namespace

namespace {

TEST_F(ScreenshotTest, ADoubleBufferedTargetShowsThePictureFinishedTheFrameBefore) {
    bool skipped = false;
    if (RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
        return;
    }
    ASSERT_TRUE(OpenWindow());
    std::vector<std::unique_ptr<Material>> mats;
    // The grey background passes none of the checks below, so a quad that fails to show cannot be
    // taken for a right colour.
    Camera* cam = MainCamera({0, 0, -3}, {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1});

    // A camera that sees nothing draws its background into the target; a quad shows the target.
    RenderTexture picture(32, 32);
    picture.doubleBuffered = true;
    Camera* mapCam = GameObject::Create("Map Camera")->AddComponent<Camera>();
    mapCam->clearFlags = CameraClearFlags::SolidColor;
    // With nothing to draw, the target's content is just the background colour of that frame,
    // which makes the frames easy to tell apart.
    mapCam->cullingMask = 0;
    mapCam->setTargetTexture(&picture);
    Material* shown = Colored(mats, ShaderKind::Unlit, Color::White());
    shown->setMainTexture(&picture);
    GameObject* quad = Primitive(PrimitiveType::Quad, {0, 0, 0}, {1, 1, 1}, shown);

    struct Frame {
        Color background;
        const char* want;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        bool (*check)(Pixel);
    };
    // Each row has the colour drawn in that frame and the colour the quad must show, which is the
    // one drawn a frame earlier. Red is drawn in the first row and seen in the second; blue is
    // drawn in the fourth, where green still shows, and seen in the fifth.
    const Frame frames[] = {
        {Color::Red(), "nothing drawn yet: black", [](Pixel p) { return p.r < 20 && p.g < 20 && p.b < 20; }},
        {Color::Green(), "the red of the frame before", [](Pixel p) { return p.r > 200 && p.g < 60; }},
        {Color::Green(), "the green of the frame before", [](Pixel p) { return p.g > 200 && p.r < 60; }},
        {Color::Blue(), "still green", [](Pixel p) { return p.g > 200 && p.b < 60; }},
        {Color::Blue(), "blue", [](Pixel p) { return p.b > 200 && p.g < 60; }},
    };
    for (const Frame& f : frames) {
        mapCam->backgroundColor = f.background;
        RenderFrames(1);
        Pixel p = At(cam->WorldToScreenPoint(quad->transform()->position()));
        EXPECT_TRUE(f.check(p)) << f.want << ": " << p.r << ", " << p.g << ", " << p.b;
        // RenderFrames(1) leaves its frame unswapped, so the swap is done here, after the pixels
        // were copied.
        window_->Swap();
    }

    // Single-buffered again: what shows it reads the picture drawn this frame.
    picture.doubleBuffered = false;
    // The last picture was blue, so a quad still one frame behind would fail the check for red.
    mapCam->backgroundColor = Color::Red();
    RenderFrames(1);
    Pixel p = At(cam->WorldToScreenPoint(quad->transform()->position()));
    EXPECT_TRUE(p.r > 200 && p.g < 60) << "single: this frame's red " << p.r << ", " << p.g << ", " << p.b;
}

}  // namespace
