// The game's blood effect in a real window (under Xvfb when there is no display): the pooled
// template of the prefab storage, splashed in front of the camera over a grey floor, paints a
// red region that the frame before it lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "characters/BloodController.h"
#include "core/hub/PrefabStorage.h"
#include "core/hub/SimplePool.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Window.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbRun.h"

namespace {

constexpr int kWidth = 640, kHeight = 360;

// Pixels clearly redder than they are green or blue: the grey floor and the dark sky have none.
int RedPixels(const std::vector<uint8_t>& rgba) {
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i] > 90 && rgba[i] - std::max(rgba[i + 1], rgba[i + 2]) > 50) ++n;
    return n;
}

}  // namespace

TEST(BloodScreenshotTest, ASplashPaintsARedRegionTheFrameBeforeLacks) {
    bool skipped = false;
    if (testsupport::RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
        return;
    }
    engine::World::Get().Reset();
    auto clock = std::make_shared<engine::SteppedClock>();
    engine::Time::SetClock(clock);
    engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
    engine::Layers::Load();
    std::string error;
    engine::WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.vsync = false;
    std::unique_ptr<engine::Window> window = engine::Window::Create(o, error);
    ASSERT_NE(window, nullptr) << error;

    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->setTag("MainCamera");
    eye->transform()->setPosition({0, 1.6f, -3});
    eye->transform()->setEulerAngles({20, 0, 0});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color(0.1f, 0.1f, 0.12f, 1);
    engine::GameObject* sun = engine::GameObject::Create("Sun");
    sun->transform()->setEulerAngles({50, 30, 0});
    sun->AddComponent<engine::Light>()->intensity = 1.0f;
    engine::Material floorMaterial(engine::ShaderKind::Lit);
    floorMaterial.setColor({0.6f, 0.6f, 0.6f, 1});
    engine::GameObject* floor = engine::CreatePrimitive(engine::PrimitiveType::Plane);
    floor->transform()->setLocalScale({2, 1, 2});
    floor->GetComponent<engine::MeshRenderer>()->setSharedMaterial(&floorMaterial);

    auto* storage = engine::GameObject::Create("PrefabStorage")->AddComponent<PrefabStorage>();
    storage->BloodController = engine::Assets::Load<engine::GameObject>("Resources/Effects/Blood");
    ASSERT_TRUE(storage->BloodController);

    std::vector<uint8_t> before, after;
    int w = 0, h = 0;
    auto render = [&](int frames, std::vector<uint8_t>& out) {
        for (int i = 0; i < frames; ++i) {
            window->PumpEvents();
            clock->Advance(1.0 / 60.0);
            engine::World::Get().Step();
            if (i + 1 < frames) window->Swap();
        }
        ASSERT_TRUE(window->ReadPixels(out, w, h));
    };
    render(5, before);
    window->Swap();

    // As a weapon's hit does it: a pooled copy at the victim, splashed.
    engine::GameObject* copy =
        SimplePool::Spawn(storage->BloodController.get(), engine::Vec3(0, 0.9f, 0), engine::math::kIdentity);
    ASSERT_NE(copy, nullptr);
    copy->GetComponent<BloodController>()->SplashBlood();
    render(45, after);  // three quarters of a second: the drops fly and the stain is up
    engine::WritePng((testsupport::KeptFolder("botchase-pictures") / "blood_before.png").string(), before, w,
                     h);
    engine::WritePng((testsupport::KeptFolder("botchase-pictures") / "blood_after.png").string(), after, w,
                     h);
    EXPECT_LT(RedPixels(before), 20);
    EXPECT_GT(RedPixels(after), 400) << "the splash and its stain show red";

    window.reset();
    engine::World::Get().Reset();
    engine::Assets::Clear();
}
