/*
 * Checks the life of particle systems and trails over time, the bounds of sprites and text, and
 * the loading of render assets from JSON. The effect tests set public fields, step the world 60
 * frames to the second and read counts back, so the expected numbers follow from rate, lifetime
 * and frame count. The content tests write small files into a temporary folder, point the content
 * root at it and load them by path. Loaded assets are shared: asking for the same path twice must
 * give the same object.
 */
#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

#include <fstream>
#include "RenderFixture.h"
#include "engine/base/Random.h"

#include "engine/render/Light.h"
#include "engine/render/LightingSettings.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

class EffectsTest : public RenderFixture {
  protected:
    // All particles come at time 0 and the steady rate is off, so the count is exact and changes
    // only when the particles die together.
    ParticleSystem* Burst(int count, float lifetime) {
        auto* ps = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
        ps->main.loop = false;
        ps->main.duration = 0.5f;
        ps->main.startLifetime = lifetime;
        ps->emission.rateOverTime = 0;
        ps->emission.bursts = {{0.f, count}};
        return ps;
    }
};

TEST_F(EffectsTest, BurstLivesItsLifetimeThenStopsOnce) {
    ParticleSystem* ps = Burst(30, 1.f);
    int stopped = 0;
    ps->onStopped.AddListener([&] { ++stopped; });
    Step();
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    EXPECT_EQ(ps->particleCount(), 30);
    // 31 frames have now passed, about 0.52 s: beyond the duration of 0.5 but within the lifetime
    // of 1, so emission has ended while every particle lives.
    Step(30);
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_FALSE(ps->isEmitting()) << "a non-looping system stops emitting after its duration";
    // At 66 frames, 1.1 s, the lifetime is over too. Only now, with emission ended and no particle
    // left, does the system count as stopped.
    Step(35);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(stopped, 1);
    // The event marks the change to stopped, so more frames in that state must not raise it again.
    Step(10);
    EXPECT_EQ(stopped, 1);
}

TEST_F(EffectsTest, RateStopClearAndStopAction) {
    auto* ps = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
    ps->emission.rateOverTime = 60;
    ps->main.startLifetime = 10;
    // One second at 60 a second gives about 60 particles. With a lifetime of 10 none has died yet,
    // so the count shows the rate alone.
    Step(60);
    EXPECT_NEAR(ps->particleCount(), 60, 1);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    Step(10);
    EXPECT_NEAR(ps->particleCount(), 60, 1) << "stopping lets the living particles finish";
    // Set only now, so the plain Stop above could not trigger it. The second Stop also clears,
    // which leaves nothing alive, and the action runs at once instead of waiting for the last
    // particle.
    ps->main.stopAction = ParticleStopAction::Disable;
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->gameObject()->activeSelf()) << "the stop action ran";
}

// The child does not play by itself, so its particles can only come from the parent's call
// reaching down to it: 10 a second for one second.
TEST_F(EffectsTest, SimulateChildrenAndDeterminism) {
    ParticleSystem* parent = Burst(5, 2.f);
    auto* childObj = GameObject::Create("Sparks", parent->transform());
    auto* child = childObj->AddComponent<ParticleSystem>();
    child->main.playOnAwake = false;
    child->emission.rateOverTime = 10;
    child->main.startLifetime = 5;
    parent->Simulate(1.f, true, true);
    EXPECT_TRUE(parent->isPaused());
    EXPECT_EQ(parent->particleCount(), 5);
    EXPECT_NEAR(child->particleCount(), 10, 1);
    parent->Clear(true);
    EXPECT_EQ(child->particleCount(), 0);

    // The same seed gives the same particles, and the game's own random draws are untouched.
    Random::Seed(7);
    uint32_t first = Random::NextU32();
    // The call must start again from time zero; if it carried on from the last state, the second
    // run would end with other bounds than the first.
    parent->Simulate(0.5f);
    Aabb a = parent->bounds();
    Random::Seed(7);
    parent->Simulate(0.5f);
    EXPECT_EQ(parent->bounds(), a);
    // The first number after seeding was drawn with no simulation in between, and this one with a
    // simulation before it. They are equal only if particles draw from a generator of their own.
    EXPECT_EQ(Random::NextU32(), first);
}

TEST_F(EffectsTest, TrailDropsPointsThatFadeAndCanBeCleared) {
    auto* g = GameObject::Create("Bullet");
    auto* trail = g->AddComponent<TrailRenderer>();
    trail->time = 0.25f;
    trail->minVertexDistance = 0.1f;
    // Each frame moves the object by 1, well over the minimum of 0.1, so every position becomes a
    // point. Ten frames last about 0.17 s, less than the trail's 0.25, so none has faded.
    for (int i = 0; i < 10; ++i) {
        g->transform()->setPosition({static_cast<float>(i), 0, 0});
        Step();
    }
    // 0.25 s at 60 frames a second keeps the last 15 or 16 positions of a trail that moved 10 times.
    EXPECT_EQ(trail->positionCount(), 10);
    int moving = trail->positionCount();
    trail->emitting = false;
    Step(30);
    EXPECT_EQ(trail->positionCount(), 0) << "points older than the trail's time go";
    EXPECT_GT(moving, 0);
    trail->emitting = true;
    Step(2);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(EffectsTest, SpriteBoundsFollowTheSpriteSize) {
    auto tex = Texture2D::Solid("Icon", Color::Red(), 64);
    auto* s = GameObject::Create("Icon")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(s->sharedMaterial(), Material::DefaultSprite());
    s->setSprite(tex->sprite());
    // 64 pixels become 0.64 units, which is 100 pixels to the unit, and a sprite has no depth.
    EXPECT_EQ(s->bounds().size(), Vec3(0.64f, 0.64f, 0));
    s->transform()->setLocalScale({2, 2, 2});
    EXPECT_NEAR(s->bounds().size().x, 1.28f, 1e-5f);
}

}  // namespace

namespace {

class ContentRenderTest : public RenderFixture {
  protected:
    // The folder has to exist before a test can write files into it. Clearing the assets keeps one
    // that was loaded under another root from being returned for the same path.
    std::string Root() {
        std::string root = content_.string();
        std::filesystem::create_directories(root + "/Render");
        Content::SetRoot(root);
        Assets::Clear();
        return root;
    }
    testsupport::TempFolder content_{"render_content"};
};

TEST_F(ContentRenderTest, TextMeshSizeFollowsTextAndCharacterSize) {
    auto* t = GameObject::Create("Label")->AddComponent<TextMesh>();
    t->setText("AB");
    t->characterSize = 0.5f;
    // The bounds are read only after a frame, both here and after the text changes below.
    Step();
    Vec3 two = t->bounds().size();
    t->setText("ABCD");
    Step();
    Vec3 four = t->bounds().size();
    EXPECT_GT(two.x, 0.1f);
    // Twice as many letters should be about twice as wide. The tolerance is wide because letters
    // differ in width.
    EXPECT_NEAR(four.x / two.x, 2.f, 0.35f);
    EXPECT_LE(four.y, 0.5f + 1e-3f) << "one line is at most a character size tall";
    EXPECT_NEAR(t->bounds().center.x, 0.f, 0.05f) << "centred on its object";
}

TEST_F(ContentRenderTest, CameraTargetAndLightingFromContent) {
    std::string root = Root();
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before anything loads it.
    std::ofstream(root + "/Render/Minimap.json")
        << R"({"type": "RenderTextureAsset", "width": 128, "height": 64})";
    std::ofstream(root + "/Render/MapScreen.json")
        << R"({"type": "Material", "shader": "Unlit", "textures": {"_MainTex": {"texture": "Render/Minimap"}}})";
    std::ofstream(root + "/Render/Sky.json") << R"({"type": "Material", "shader": "Sky"})";
    std::ofstream(root + "/Render/Night.json")
        << R"({"type": "LightingSettings", "ambient": [0.1, 0.1, 0.2], "fog": true, "fogMode": 1, "fogEnd": 40,
              "skybox": "Render/Sky"})";
    auto* cam = GameObject::Create("Map Camera")->AddComponent<Camera>();
    // Fills the camera the way stored component data would: the texture is given as a path, which
    // the loader resolves to the asset.
    Json fields = Json::parse(R"({"targetTexture": "Render/Minimap", "orthographic": true})");
    ContentLoader loader("test");
    Reflector r(Reflector::Mode::Load, &fields, &loader, "test");
    cam->Reflect(r);
    EXPECT_TRUE(r.ok()) << r.ErrorText();
    ASSERT_TRUE(cam->targetTexture());
    EXPECT_EQ(cam->pixelWidth(), 128);
    auto* screen = Assets::Load<Material>("Render/MapScreen");
    ASSERT_TRUE(screen);
    // The camera and the material name the same path separately. They must end up with one shared
    // texture, or the screen would show a target that nothing draws to.
    EXPECT_EQ(screen->mainTexture(), cam->targetTexture()) << "the material shows what the camera draws";

    auto* lighting = GameObject::Create("Lighting")->AddComponent<SceneLighting>();
    lighting->settings = Assets::Load<LightingSettings>("Render/Night");
    ASSERT_TRUE(lighting->settings);
    // The settings were assigned after the component was added, so Awake is called by hand to copy
    // them into the global RenderSettings.
    lighting->Awake();
    // The file gives three numbers, and the missing alpha reads as 1.
    EXPECT_EQ(RenderSettings::ambientLight, Color(0.1f, 0.1f, 0.2f, 1));
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogMode, FogMode::Linear);
    EXPECT_EQ(RenderSettings::skybox(), Assets::Load<Material>("Render/Sky"));
    World::Get().Reset();
    EXPECT_FALSE(RenderSettings::fog) << "a reset restores the default lighting";
}

}  // namespace
