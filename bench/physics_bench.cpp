// Physics costs per frame: the weapons' rays against a level full of characters, and a
// pile of dynamic bodies.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using engine::Vec3;

// The seed is fixed, so a fresh generator replays the same sequence. BuildLevel makes its own,
// which gives every benchmark here the same level on every run, and draws made after it cannot
// shift the layout. The uint32_t state wraps modulo 2^32 by design.
struct Lcg {
    uint32_t s = 12345;
    float Next() {
        s = s * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, as many as a float holds exactly, so the quotient
        // can't round up to 1 and the result stays in [0, 1). A state of 0x80000000 gives 0x800000
        // / 2^24 = 0.5.
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

// Position and layer are set before the caller adds a collider, so the component is added to an
// object that is already in place.
engine::GameObject* Place(const char* name, const Vec3& p, int layer) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->transform()->setPosition(p);
    g->setLayer(layer);
    return g;
}

// A 60 x 60 m level: a floor, walls and crates, and 60 character capsules on their own layer.
void BuildLevel() {
    // The library may call a benchmark function several times while it looks for an iteration
    // count, so each build starts by removing the objects of the previous one.
    engine::World::Get().Reset();
    Lcg rng;
    Place("Floor", {0, -0.5f, 0}, 0)->AddComponent<engine::BoxCollider>()->setSize({60, 1, 60});
    for (int i = 0; i < 40; ++i) {
        // Braced lists evaluate left to right, so x is drawn before z. Reordering the draws, or
        // adding one, changes all placements after it. A wall is 3 m high and centred at 1.5 m, so
        // it stands on the floor's top at y = 0.
        auto* box = Place("Wall", {rng.Range(-28, 28), 1.5f, rng.Range(-28, 28)}, 0)
                        ->AddComponent<engine::BoxCollider>();
        box->setSize({rng.Range(0.5f, 6), 3, rng.Range(0.5f, 6)});
        box->transform()->setRotation(engine::math::Euler(0, rng.Range(0, 90), 0));
    }
    for (int i = 0; i < 60; ++i) {
        auto* capsule = Place("Bot", {rng.Range(-28, 28), 0, rng.Range(-28, 28)}, 9)
                            ->AddComponent<engine::CapsuleCollider>();
        capsule->setCenter({0, 1, 0});
        capsule->setRadius(0.4f);
        capsule->setHeight(1.8f);
        // A kinematic body is not moved by gravity or contacts, so the bots stay where they were
        // drawn, even when one overlaps a wall.
        capsule->gameObject()->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    }
    // A few steps let the broadphase settle its trees as a running level would.
    for (int i = 0; i < 10; ++i)
        engine::Physics::Simulate(0.02f);
}

void BM_Rays2000(benchmark::State& state) {
    BuildLevel();
    Lcg rng;
    struct Ray {
        Vec3 origin, dir;
        float length;
    };
    // Rays are drawn before the timed loop, so the generator and the normalization add nothing to
    // the measured time. Each iteration casts the same 2000 rays.
    std::vector<Ray> rays(2000);
    for (auto& r : rays) {
        r.origin = {rng.Range(-28, 28), rng.Range(0.5f, 2), rng.Range(-28, 28)};
        // The small vertical range keeps the rays shallow, and unit length makes r.length a
        // distance in metres.
        r.dir = engine::math::Normalized({rng.Range(-1, 1), rng.Range(-0.2f, 0.2f), rng.Range(-1, 1)});
        r.length = rng.Range(2, 7);
    }
    const int mask = engine::Physics::kDefaultRaycastLayers;
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& r : rays) {
            engine::RaycastHit hit;
            hits += engine::Physics::Raycast(r.origin, r.dir, hit, r.length, mask,
                                             engine::QueryTriggerInteraction::Ignore);
        }
        // Makes the sum count as used, so the compiler can't discard the casts as dead work.
        benchmark::DoNotOptimize(hits);
    }
    // A rate that is then inverted reads as seconds per ray: 100 iterations of 2000 rays in 0.1 s
    // are 2,000,000 rays per second, shown as 500 ns.
    state.counters["per_ray"] = benchmark::Counter(static_cast<double>(state.iterations()) * rays.size(),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Rays2000)->Unit(benchmark::kMicrosecond);

void BM_RaycastNonAlloc2000(benchmark::State& state) {
    BuildLevel();
    Lcg rng;
    // One buffer serves all rays, so a cast has room for at most 8 hits and its results are
    // overwritten by later ones. Only the returned counts are kept.
    std::array<engine::RaycastHit, 8> buffer{};
    std::vector<std::pair<Vec3, Vec3>> rays(2000);
    for (auto& r : rays) {
        r.first = {rng.Range(-28, 28), rng.Range(0.5f, 2), rng.Range(-28, 28)};
        // With y at zero a ray keeps its starting height of at least 0.5 m, so it never meets the
        // floor.
        r.second = engine::math::Normalized({rng.Range(-1, 1), 0, rng.Range(-1, 1)});
    }
    int total = 0;
    for (auto _ : state) {
        for (auto& r : rays)
            total += engine::Physics::RaycastNonAlloc(r.first, r.second, buffer, 7);
        benchmark::DoNotOptimize(total);
    }
    state.counters["per_ray"] = benchmark::Counter(static_cast<double>(state.iterations()) * rays.size(),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RaycastNonAlloc2000)->Unit(benchmark::kMicrosecond);

// A frame of 30 character controllers walking through the level (one Move each).
void BM_CharacterMoves30(benchmark::State& state) {
    BuildLevel();
    Lcg rng;
    std::vector<engine::CharacterController*> walkers;
    for (int i = 0; i < 30; ++i) {
        auto* cc = Place("Walker", {rng.Range(-25, 25), 0.01f, rng.Range(-25, 25)}, 10)
                       ->AddComponent<engine::CharacterController>();
        cc->setCenter({0, 1, 0});
        walkers.push_back(cc);
    }
    // Headings are drawn once per walker and kept, so the loop below only flips their sign.
    std::vector<Vec3> dirs;
    for (int i = 0; i < 30; ++i)
        dirs.push_back(engine::math::Normalized({rng.Range(-1, 1), 0, rng.Range(-1, 1)}));
    // Counts across iterations to choose the heading: frames 0 to 119 go forward, 120 to 239 back.
    // At 5/60 m per frame that is 10 m each way when nothing blocks the walker.
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < 30; ++i) {
            // Turn around now and then so the walkers stay in the level.
            Vec3 d = ((frame / 120) % 2 ? -1.f : 1.f) * dirs[i];
            // 5 m/s for one 60 Hz frame, plus a constant 0.2 m downwards that stands in for
            // gravity, because no simulation step runs in this loop.
            walkers[i]->Move(d * (5.f / 60) + Vec3(0, -0.2f, 0));
        }
        ++frame;
    }
}
BENCHMARK(BM_CharacterMoves30)->Unit(benchmark::kMicrosecond);

// One 0.02 s step of 200 boxes falling into a heap.
void BM_DynamicBodies200(benchmark::State& state) {
    BuildLevel();
    Lcg rng;
    for (int i = 0; i < 200; ++i) {
        auto* box = Place("Crate", {rng.Range(-10, 10), rng.Range(1, 20), rng.Range(-10, 10)}, 0)
                        ->AddComponent<engine::BoxCollider>();
        box->setSize({0.6f, 0.6f, 0.6f});
        box->gameObject()->AddComponent<engine::Rigidbody>();
    }
    // Half a second of untimed falling, about 1.2 m under ordinary gravity. The lowest crates
    // start with their underside near 0.7 m, so some contacts exist before timing starts.
    for (int i = 0; i < 25; ++i)
        engine::Physics::Simulate(0.02f);  // let them start to collide
    // Each iteration advances the same heap, so the average covers its whole course from falling
    // towards rest, not one repeated moment.
    for (auto _ : state)
        engine::Physics::Simulate(0.02f);
}
BENCHMARK(BM_DynamicBodies200)->Unit(benchmark::kMicrosecond);

}  // namespace

// The world is cleared before exit: objects still alive when static storage is torn down
// would outlive the object table.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken out the flags it knows, so whatever is left is a mistyped
    // argument and ends the run before a world is built.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::World::Get().Reset();
    return 0;
}
