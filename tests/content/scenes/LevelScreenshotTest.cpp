// Every level of the build list in a real window (under Xvfb when there is no display): the
// lobby view from the level's map camera pose, and the player's eyes at the human start point
// facing the way the level turns the player. Each picture must show a scene (not one flat
// colour, and not just the sky the same pose sees with no level loaded), and no two levels may
// look alike. The pictures are kept as PNG files for people to look at (their folder is
// printed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/match/LevelManager.h"
#include "core/match/LevelTutorialManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/Content.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "tests/content/scenes/SceneProbe.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldTest.h"
#include "tests/support/XvfbRun.h"

namespace {

using engine::Vec3;

constexpr int kWidth = 640, kHeight = 360;
constexpr float kEyeHeight = 1.6f;

struct Picture {
    std::string name;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

// Share of the picture taken by its most common colour (colours binned to 32 levels a channel),
// and the number of distinct binned colours.
void ColourSpread(const Picture& p, double& commonest, int& distinct) {
    std::map<int, int> bins;
    const size_t n = p.rgba.size() / 4;
    for (size_t i = 0; i < n; ++i) {
        int key = (p.rgba[i * 4] >> 3) << 10 | (p.rgba[i * 4 + 1] >> 3) << 5 | (p.rgba[i * 4 + 2] >> 3);
        ++bins[key];
    }
    int most = 0;
    for (auto& [key, count] : bins)
        most = std::max(most, count);
    commonest = n ? static_cast<double>(most) / static_cast<double>(n) : 1.0;
    distinct = static_cast<int>(bins.size());
}

// Mean absolute difference per colour channel, 0..255 (255 when the pictures cannot be compared).
double Difference(const Picture& a, const Picture& b) {
    if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 255;
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i)
        if (i % 4 != 3) sum += std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
    return sum / (static_cast<double>(a.rgba.size()) * 0.75);
}

// Share of pixels where some colour channel differs by more than 24 between the pictures.
double ChangedShare(const Picture& a, const Picture& b) {
    if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 1;
    size_t changed = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(static_cast<int>(a.rgba[i + c]) - static_cast<int>(b.rgba[i + c])) > 24) {
                ++changed;
                break;
            }
    return static_cast<double>(changed) / static_cast<double>(a.rgba.size() / 4);
}

class LevelScreenshotTest : public testsupport::WorldTest {
  protected:
    void TearDown() override {
        WorldTest::TearDown();
        window_.reset();
    }

    bool OpenWindow() {
        std::string error;
        engine::WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.vsync = false;
        window_ = engine::Window::Create(o, error);
        if (!window_) ADD_FAILURE() << error;
        return window_ != nullptr;
    }

    // One scene of the build list on its own, as a fresh world. Its objects are awake but
    // have not started: the level's game logic (which needs the master scene) never runs,
    // and the picture shows the scene as its file builds it.
    engine::Scene* LoadAlone(int index) {
        ResetWorld();
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        engine::SceneManager::LoadBuildList();
        engine::Layers::Load();
        return engine::SceneManager::LoadSceneNow(engine::SceneManager::ScenePathByBuildIndex(index),
                                                  engine::LoadSceneMode::Single, index);
    }

    // Draws one frame from a camera of our own at the pose and reads it back.
    Picture Shoot(const std::string& name, const Vec3& at, const engine::Quat& facing) {
        // The master scene's first sky, as the level shows it on displayed level 1.
        engine::RenderSettings::setSkybox(engine::Assets::Load<engine::Material>("Materials/Sky/Day"));
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->setTag("MainCamera");
        eye->transform()->SetPositionAndRotation(at, facing);
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->nearClipPlane = 0.1f;
        Picture p;
        p.name = name;
        window_->PumpEvents();
        engine::RenderSystem::RenderFrame();
        EXPECT_TRUE(window_->ReadPixels(p.rgba, p.width, p.height)) << name;
        window_->Swap();
        engine::WritePng((pictures_ / (name + ".png")).string(), p.rgba, p.width, p.height);
        engine::Object::DestroyImmediate(eye);
        return p;
    }

    std::unique_ptr<engine::Window> window_;
    std::filesystem::path pictures_ = testsupport::KeptFolder("botchase-pictures/levels");
};

TEST_F(LevelScreenshotTest, EveryLevelShowsFromItsMapCameraAndItsStartAndNoTwoLookAlike) {
    bool skipped = false;
    if (testsupport::RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
        return;
    }
    ASSERT_TRUE(OpenWindow());
    engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
    engine::SceneManager::LoadBuildList();
    const int count = engine::SceneManager::sceneCountInBuildSettings();
    ASSERT_GT(count, 2);

    struct Pose {
        Vec3 at;
        engine::Quat facing;
    };
    std::vector<Picture> maps, starts;
    std::vector<Pose> mapPoses;
    for (int i = 2; i < count; ++i) {
        engine::Scene* scene = LoadAlone(i);
        ASSERT_NE(scene, nullptr);
        const std::string name = scene->name();
        SCOPED_TRACE(name);
        sceneprobe::LevelProbe level(*scene);
        ASSERT_NE(level.manager, nullptr);
        ASSERT_TRUE(level.manager->mapCamera);
        // The lobby view puts the main camera where the level's map camera stands.
        engine::Transform* pose = level.manager->mapCamera.get();
        mapPoses.push_back({pose->position(), pose->rotation()});
        maps.push_back(Shoot(name + "-map", pose->position(), pose->rotation()));

        // The player stands at the first start point turned to yaw 180 (the tutorial manager
        // turns the player back to the scene's forward).
        ASSERT_FALSE(level.manager->characterPositions.empty());
        Vec3 start = level.manager->characterPositions.front().position;
        bool tutorial = dynamic_cast<LevelTutorialManager*>(level.manager) != nullptr;
        engine::Quat facing = tutorial ? engine::math::kIdentity : engine::math::Euler(0.f, 180.f, 0.f);
        starts.push_back(Shoot(name + "-start", start + Vec3(0.f, kEyeHeight, 0.f), facing));
    }
    std::printf("level pictures in %s\n", pictures_.string().c_str());

    for (const std::vector<Picture>* set : {&maps, &starts})
        for (const Picture& p : *set) {
            double commonest = 1;
            int distinct = 0;
            ColourSpread(p, commonest, distinct);
            EXPECT_LT(commonest, 0.8) << p.name << " is mostly one colour";
            // Flat-shaded primitives: a close wall, the floor and the ceiling are a few colours.
            EXPECT_GE(distinct, 8) << p.name << " shows too few colours";
        }
    for (const std::vector<Picture>* set : {&maps, &starts})
        for (size_t a = 0; a < set->size(); ++a)
            for (size_t b = a + 1; b < set->size(); ++b)
                EXPECT_GT(Difference((*set)[a], (*set)[b]), 4.0)
                    << (*set)[a].name << " and " << (*set)[b].name << " look alike";

    // From above, the level takes a good part of the view: the same pose over an empty world
    // (only the sky's ground half) differs in a fifth of the picture at least.
    ResetWorld();
    for (size_t i = 0; i < maps.size(); ++i) {
        Picture sky = Shoot(maps[i].name + "-sky", mapPoses[i].at, mapPoses[i].facing);
        EXPECT_GT(ChangedShare(maps[i], sky), 0.2) << maps[i].name << " shows little but the sky";
    }
}

}  // namespace
