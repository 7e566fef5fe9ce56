// Engine foundation costs: loading a scene file, one frame of many updating components, and
// resuming many routines.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace {

// A typical small behaviour: a few fields and a per-frame step.
class Spinner : public engine::Component {
  public:
    float speed = 90.f;
    int team = 0;
    std::string label;
    float angle = 0.f;
    void Reflect(engine::Reflector& r) override {
        r.Field("speed", speed);
        r.Field("team", team);
        r.Field("label", label);
    }
    void Update() override { angle += speed * engine::Time::deltaTime(); }
};

// A fresh world on a stepped clock, content in a temporary folder of this process.
class BenchWorld {
  public:
    BenchWorld() {
        engine::TypeRegistry::Register<Spinner>("Spinner");
        engine::Log::SetLevel(engine::LogLevel::Error);
        engine::World::Get().Reset();
        clock_ = std::make_shared<engine::SteppedClock>();
        engine::Time::SetClock(clock_);
    }
    ~BenchWorld() { engine::World::Get().Reset(); }
    void Frame() {
        clock_->Advance(1.0 / 60.0);
        engine::World::Get().Step();
    }

  private:
    std::shared_ptr<engine::SteppedClock> clock_;
};

// Writes a scene file of `count` objects: every fourth one a child of the one before, each
// with a pose and one component with fields.
std::filesystem::path WriteScene(int count) {
    auto root = std::filesystem::temp_directory_path() / ("botchase-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Scenes");
    engine::Json objects = engine::Json::array();
    for (int i = 0; i < count; ++i) {
        engine::Json node = {
            {"id", i + 1},
            {"name", "Object" + std::to_string(i)},
            {"position", {i % 50, 0, i / 50}},
            {"rotation", {0, (i * 7) % 360, 0}},
            {"components",
             {{{"type", "Spinner"}, {"speed", 10 + i % 90}, {"team", i % 3}, {"label", "spinner"}}}}};
        if (i % 4 == 3 && !objects.empty())
            objects.back()["children"] = engine::Json::array({node});
        else
            objects.push_back(node);
    }
    std::ofstream(root / "Scenes" / "Big.json") << engine::Json{{"objects", objects}}.dump();
    return root;
}

void BM_LoadSceneOf2000Objects(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto root = WriteScene(count);
    BenchWorld world;
    engine::Content::SetRoot(root);
    for (auto _ : state) {
        engine::Scene* scene =
            engine::SceneManager::LoadSceneNow("Scenes/Big", engine::LoadSceneMode::Single);
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        engine::World::Get().Reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadSceneOf2000Objects)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_FrameOf5000UpdatingComponents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BenchWorld world;
    for (int i = 0; i < count; ++i)
        engine::GameObject::Create("Spinner")->AddComponent<Spinner>();
    world.Frame();  // Start of every component
    for (auto _ : state)
        world.Frame();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOf5000UpdatingComponents)->Arg(5000)->Unit(benchmark::kMicrosecond);

engine::Routine EveryFrame(int& resumptions) {
    for (;;) {
        co_await engine::NextFrame;
        ++resumptions;
    }
}

void BM_10000RoutineResumptions(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BenchWorld world;
    // A hundred owners with a hundred routines each, every one resuming once per frame.
    int resumptions = 0;
    for (int o = 0; o < count / 100; ++o) {
        auto* owner = engine::GameObject::Create("Owner")->AddComponent<Spinner>();
        for (int r = 0; r < 100; ++r)
            owner->StartCoroutine(EveryFrame(resumptions));
    }
    world.Frame();
    for (auto _ : state)
        world.Frame();
    benchmark::DoNotOptimize(resumptions);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_10000RoutineResumptions)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
