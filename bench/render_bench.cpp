// Frame time of the render test scene in a 1280x720 window (run under xvfb-run in CI, where
// Mesa's software renderer draws it). Target: 60 frames per second or better. The outlined
// variant draws the same scene with three of its objects outlined, the way the game outlines
// pick-ups and quest objects: its frame time next to the plain one is the outlines' cost.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/EyeFeature.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "interface/outline/OutlineBehaviour.h"
#include "interface/outline/OutlineFeature.h"
#include "interface/outline/OutlineResources.h"

namespace {

using namespace engine;

// Owns the materials, textures and pipeline the world draws with. Game objects get plain pointers
// to them, so a Scene has to outlive the objects that Build creates.
struct Scene {
    // Held by pointer, so growth of the vector moves the pointers and not the materials: what Make
    // returned earlier stays valid while later calls add more.
    std::vector<std::unique_ptr<Material>> materials;
    std::unique_ptr<Texture2D> spriteTexture;
    std::unique_ptr<RenderTexture> minimap;
    RenderPipelineAsset eye;
    Plugins::Outline::OutlineResources outlineResources;
    Plugins::Outline::OutlineFeature outlineFeature;

    Material* Make(ShaderKind kind, const Color& c) {
        materials.push_back(std::make_unique<Material>(kind));
        materials.back()->setColor(c);
        return materials.back().get();
    }
    // Counts on CreatePrimitive giving the object a MeshRenderer, since the lookup is used without
    // a null check. The material is borrowed, so objects can share one, as the three walls do.
    GameObject* Put(PrimitiveType t, const Vec3& at, const Vec3& scale, Material* m) {
        GameObject* g = CreatePrimitive(t);
        g->transform()->setPosition(at);
        g->transform()->setLocalScale(scale);
        g->GetComponent<MeshRenderer>()->setSharedMaterial(m);
        return g;
    }

    static void Outline(GameObject* g, const Color& c) {
        auto* b = g->AddComponent<Plugins::Outline::OutlineBehaviour>();
        b->Settings.SetColor(c);
        b->Settings.SetWidth(6);
        b->Settings.SetIntensity(3);
    }

    void Build(bool outlined) {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform()->setPosition({0, 1.5f, -6});
        cam->AddComponent<Camera>();
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->setEulerAngles({50, 30, 0});
        sun->AddComponent<Light>();
        for (int i = 0; i < 3; ++i) {
            GameObject* lamp = GameObject::Create("Lamp");
            lamp->transform()->setPosition({-4.f + 4.f * i, 2.5f, 2});
            auto* l = lamp->AddComponent<Light>();
            l->type = LightType::Point;
            l->range = 6;
            l->color = {1, 0.8f, 0.6f, 1};
        }
        Put(PrimitiveType::Plane, {0, 0, 0}, {2, 1, 2}, Make(ShaderKind::Lit, {0.5f, 0.5f, 0.5f}));
        Material* wall = Make(ShaderKind::Lit, {0.8f, 0.8f, 0.75f});
        Put(PrimitiveType::Cube, {0, 2.5f, 6}, {14, 5, 0.2f}, wall);
        Put(PrimitiveType::Cube, {-7, 2.5f, 0}, {0.2f, 5, 12}, wall);
        Put(PrimitiveType::Cube, {7, 2.5f, 0}, {0.2f, 5, 12}, wall);
        GameObject* cube =
            Put(PrimitiveType::Cube, {2.2f, 1, 0}, {1, 1, 1}, Make(ShaderKind::Lit, Color::Red()));
        GameObject* ball = Put(PrimitiveType::Sphere, {-2.2f, 1, 0}, {1.2f, 1.2f, 1.2f},
                               Make(ShaderKind::Lit, Color::Green()));
        GameObject* can = Put(PrimitiveType::Cylinder, {0, 0.8f, 1}, {0.6f, 0.4f, 0.6f},
                              Make(ShaderKind::Lit, Color::Blue()));
        // The plain scene has the same outline members but never attaches them to the pipeline, so
        // the two variants differ only by this block.
        if (outlined) {
            Plugins::Outline::OutlineFeature::ResetForTests();
            outlineFeature.SetResources(&outlineResources);
            eye.AddFeature(&outlineFeature);
            Outline(cube, {1, 0.85f, 0.3f, 1});
            Outline(ball, {1, 0.85f, 0.3f, 1});
            Outline(can, {1, 1, 1, 1});
        }
        // A crowd of characters, the way a level has them.
        Material* body = Make(ShaderKind::Body, {0.9f, 0.7f, 0.6f});
        // Two rows of eight: i % 8 picks the column and the integer division i / 8 the row. For i
        // = 11 that is column 3 of row 1, so x = -5 + 3 * 1.4 = -0.8 and z = 2 + 1 * 2 = 4.
        for (int i = 0; i < 16; ++i)
            Put(PrimitiveType::Capsule, {-5.f + (i % 8) * 1.4f, 1, 2.f + (i / 8) * 2.f}, {0.6f, 0.9f, 0.6f},
                body)
                ->setLayer(9);
        // The pipeline takes ownership of this feature, while the outline feature stays a member
        // of the scene; f is only borrowed to set the material.
        auto* f = static_cast<EyeFeature*>(eye.AddOwnedFeature(std::make_unique<EyeFeature>()));
        f->setOverrideMaterial(Make(ShaderKind::Solid, {1, 0, 1, 1}));
        GraphicsSettings::setRenderPipeline(&eye);

        minimap = std::make_unique<RenderTexture>(256, 256);
        // A second camera, 20 units up and pitched 90 degrees to look down, draws into the minimap
        // texture. The quad below shows that texture, so the frame time includes this extra view.
        GameObject* mapCam = GameObject::Create("Map Camera");
        mapCam->transform()->setPosition({0, 20, 0});
        mapCam->transform()->setEulerAngles({90, 0, 0});
        auto* mc = mapCam->AddComponent<Camera>();
        mc->orthographic = true;
        mc->orthographicSize = 10;
        mc->setTargetTexture(minimap.get());
        Material* screen = Make(ShaderKind::Unlit, Color::White());
        screen->setMainTexture(minimap.get());
        Put(PrimitiveType::Quad, {3.5f, 3.2f, 4}, {1.2f, 1.2f, 1}, screen);

        spriteTexture = Texture2D::Solid("Cyan", {0, 1, 1, 1}, 32);
        GameObject* sprite = GameObject::Create("Sprite");
        sprite->transform()->setPosition({-4.2f, 3.2f, 4});
        sprite->AddComponent<SpriteRenderer>()->setSprite(spriteTexture->sprite());
        GameObject* fx = GameObject::Create("Fire");
        fx->transform()->setPosition({0, 1, 3});
        auto* ps = fx->AddComponent<ParticleSystem>();
        ps->emission.rateOverTime = 100;
        ps->main.startLifetime = 2;
        ps->main.startSize = 0.3f;
        ps->main.startSpeed = 1;
    }
};

// Sets up the world, render loop, clock and window before the scene, then runs five untimed frames
// and the timed loop. Each failed precondition returns right after SkipWithError, because the
// benchmark loop must not be entered after it.
void RunFrames(benchmark::State& state, bool outlined) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under xvfb-run -a");
        return;
    }
    World::Get().Reset();
    // The render loop joins the frame here: without it a frame draws nothing at all.
    RenderSystem::Install();
    // Game time moves by exactly 1/60 s a frame however long the frame really takes, so a slow
    // machine simulates the same steps as a fast one.
    auto clock = std::make_shared<SteppedClock>();
    Time::SetClock(clock);
    std::string error;
    WindowOptions o;
    // With vsync on, Swap could wait for the display and the result would show the refresh rate
    // instead of the drawing cost.
    o.vsync = false;
    auto window = Window::Create(o, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        Scene scene;
        scene.Build(outlined);
        // The first frames compile shaders and upload meshes.
        for (int i = 0; i < 5; ++i) {
            clock->Advance(1.0 / 60.0);
            World::Get().Step();
            window->Swap();
        }
        for (auto _ : state) {
            window->PumpEvents();
            clock->Advance(1.0 / 60.0);
            World::Get().Step();
            window->Swap();
        }
        // Has to come before the end of this block: the objects still point at materials and
        // textures that the Scene frees there.
        World::Get().Reset();
    }
    // kIsRate divides the count by the elapsed time: 300 frames in 2.5 s give 120.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
void BM_TestSceneFrame(benchmark::State& state) {
    RunFrames(state, false);
}
void BM_TestSceneFrameOutlined(benchmark::State& state) {
    RunFrames(state, true);
}
// Real time makes the result count waits for the renderer and work on other threads, which the
// main thread's CPU time would miss. The fps rate uses the same time.
BENCHMARK(BM_TestSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TestSceneFrameOutlined)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
