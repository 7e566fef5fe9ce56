// bench_chase: the bot-chase scene built with the engine's own components and frame loop, on
// the engine's real physics.
//
// A 50 x 50 m two-storey level of boxes (each a NavMeshSource and a BoxCollider), N
// NavMeshAgents chasing a target that walks a 10 m circle on the ground floor, every agent
// re-targeted every 0.5 s (a thirtieth of them each frame), 60 Hz frames on a stepped clock with
// the physics step at 50 Hz. Each agent carries a kinematic Rigidbody with a 1.8 m capsule that
// follows its transform; every frame it casts one sight ray (Physics::Raycast, eye to the
// target's eye) and every 0.2 s one 10 m OverlapSphereNonAlloc that counts the other capsules.
// The agents keep the engine's own re-planning: a new destination on the polygon the path already
// ends on moves the path's end instead of searching again. The floor bakes a single tile; this
// bakes the engine's largest tiles (200 cells of 0.2 m), four for this level.
//
// Usage: bench_chase [--runs R] [--agents 10,30,60] [--warmup W] [--frames F]
// Prints one line per run (frame, engine step, rays, overlaps: medians in µs) and a table of
// medians over runs.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace {

using engine::Vec3;
using Clock = std::chrono::steady_clock;

constexpr float kSize = 50.f, kWall = 0.2f, kUpper = 3.5f, kWallHeight = 3.f, kRoom = kSize / 3.f;
constexpr float kRampX0 = 3.f, kRampX1 = 11.75f, kRampWidth = 2.5f, kWellGap = 1.f;
constexpr float kEye = 1.6f, kOverlapRadius = 10.f;
constexpr int kAgentLayer = 8;

// One static box of the level: walkable for the bake when its top is a floor, solid for physics.
void AddBox(const Vec3& min, const Vec3& max, bool walkable) {
    if (max.x <= min.x || max.y <= min.y || max.z <= min.z) return;
    engine::GameObject* g = engine::GameObject::Create("Box");
    g->transform()->setPosition((min + max) * 0.5f);
    auto* s = g->AddComponent<engine::NavMeshSource>();
    s->size = max - min;
    s->walkable = walkable;
    g->AddComponent<engine::BoxCollider>()->setSize(max - min);
}

// Walls of one storey: outer walls and the two interior lines each way, with a 2 m doorway in
// the middle of every wall between two rooms.
void AddWalls(float base) {
    const float top = base + kWallHeight;
    AddBox({0, base, 0}, {kSize, top, kWall}, false);
    AddBox({0, base, kSize - kWall}, {kSize, top, kSize}, false);
    AddBox({0, base, kWall}, {kWall, top, kSize - kWall}, false);
    AddBox({kSize - kWall, base, kWall}, {kSize, top, kSize - kWall}, false);
    for (float line : {kRoom, 2 * kRoom}) {
        for (int room = 0; room < 3; ++room) {
            const float a = room * kRoom, b = (room + 1) * kRoom, mid = (a + b) / 2;
            AddBox({line - kWall / 2, base, a}, {line + kWall / 2, top, mid - 1.f}, false);
            AddBox({line - kWall / 2, base, mid + 1.f}, {line + kWall / 2, top, b}, false);
            AddBox({a, base, line - kWall / 2}, {mid - 1.f, top, line + kWall / 2}, false);
            AddBox({mid + 1.f, base, line - kWall / 2}, {b, top, line + kWall / 2}, false);
        }
    }
}

void BuildLevel() {
    auto* settings = engine::GameObject::Create("NavSettings")->AddComponent<engine::NavMeshSettings>();
    settings->settings.agentRadius = 0.4f;
    settings->settings.agentHeight = 1.8f;
    settings->settings.agentClimb = 0.4f;
    settings->settings.agentSlope = 45.f;
    // The floor bakes one tile; the engine's largest tiles (200 cells, 40 m) give the fewest.
    settings->settings.tileSize = 200;
    AddBox({0, -kWall, 0}, {kSize, 0, kSize}, true);
    // Upper slab in four pieces round the stair well (the ramp and 1 m beside its free side).
    const float wellZ = kWall + kRampWidth + kWellGap, top = kUpper, bottom = kUpper - kWall;
    AddBox({0, bottom, 0}, {kSize, top, kWall}, true);
    AddBox({0, bottom, wellZ}, {kSize, top, kSize}, true);
    AddBox({0, bottom, kWall}, {kWall, top, wellZ}, true);
    AddBox({kRampX1, bottom, kWall}, {kSize, top, wellZ}, true);
    AddWalls(0.f);
    AddWalls(kUpper);
    // The ramp: a slab along the south wall rising along +x.
    const float run = kRampX1 - kRampX0, angle = std::atan2(kUpper, run), length = std::hypot(run, kUpper);
    const Vec3 topMid((kRampX0 + kRampX1) / 2, kUpper / 2, kWall + kRampWidth / 2);
    const Vec3 normal(-std::sin(angle), std::cos(angle), 0);
    engine::GameObject* ramp = engine::GameObject::Create("Ramp");
    ramp->transform()->setPosition(topMid - normal * (kWall / 2));
    ramp->transform()->setEulerAngles({0, 0, angle * engine::math::kRad2Deg});
    auto* s = ramp->AddComponent<engine::NavMeshSource>();
    s->size = Vec3(length, kWall, kRampWidth);
    ramp->AddComponent<engine::BoxCollider>()->setSize(s->size);
}

struct RunResult {
    double bakeMs = 0, median = 0, p95 = 0, stepMedian = 0, raysMedian = 0, overlapsMedian = 0;
    int groundAtEnd = 0;
    double clearRays = 0, perOverlap = 0;
};

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(std::min<double>(v.size() - 1, p * (v.size() - 1) + 0.5))];
}

RunResult RunOnce(int agentCount, int warmup, int frames) {
    engine::World::Get().Reset();
    auto clock = std::make_shared<engine::SteppedClock>();
    engine::Time::SetClock(clock);
    engine::Time::setFixedDeltaTime(1.f / 50.f);
    engine::Scene* scene = engine::SceneManager::CreateScene("Chase");
    BuildLevel();
    RunResult result;
    engine::NavSurface* surface = engine::NavSystem::Get().Bake(*scene);
    if (!surface) {
        std::fprintf(stderr, "bake failed\n");
        std::exit(1);
    }
    result.bakeMs = surface->stats().milliseconds;

    static const int order[9] = {0, 4, 8, 3, 7, 2, 6, 1, 5};
    static const Vec3 offsets[] = {{0, 0, 0}, {2, 0, 0},  {0, 0, 2},   {-2, 0, 0}, {0, 0, -2},
                                   {2, 0, 2}, {-2, 0, 2}, {-2, 0, -2}, {2, 0, -2}};
    std::vector<engine::NavMeshAgent*> agents;
    std::vector<engine::Transform*> bodies;
    for (int i = 0; i < agentCount; ++i) {
        const int storey = i % 2, slot = i / 2, room = order[slot % 9], ring = slot / 9;
        const Vec3 centre((room % 3 + 0.5f) * kRoom, storey ? kUpper : 0.f, (room / 3 + 0.5f) * kRoom);
        engine::GameObject* g = engine::GameObject::Create("Bot");
        g->setLayer(kAgentLayer);
        g->transform()->setPosition(centre + offsets[ring % 9]);
        auto* capsule = g->AddComponent<engine::CapsuleCollider>();
        capsule->setRadius(0.4f);
        capsule->setHeight(1.8f);
        capsule->setCenter({0, 0.9f, 0});
        g->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
        auto* a = g->AddComponent<engine::NavMeshAgent>();
        a->setRadius(0.4f);
        a->setHeight(1.8f);
        a->setSpeed(3.5f);
        a->setAcceleration(8.f);
        agents.push_back(a);
        bodies.push_back(g->transform());
    }

    const Vec3 centre(kSize / 2, 0, kSize / 2);
    std::vector<double> frameUs, stepUs, raysUs, overlapsUs;
    for (auto* v : {&frameUs, &stepUs, &raysUs, &overlapsUs})
        v->reserve(static_cast<size_t>(frames));
    std::array<engine::Collider*, 256> found{};
    long long clear = 0, rays = 0, near = 0, overlaps = 0;
    for (int frame = 0; frame < warmup + frames; ++frame) {
        const auto t0 = Clock::now();
        const float t = frame / 60.f;
        const float angle = 4.f / 10.f * t;
        const Vec3 target = centre + Vec3(std::cos(angle), 0, std::sin(angle)) * 10.f;
        for (size_t i = static_cast<size_t>(frame % 30); i < agents.size(); i += 30)
            agents[i]->SetDestination(target);
        clock->Advance(1.0 / 60.0);
        engine::World::Get().Step();
        const auto t1 = Clock::now();

        // Perception: one sight ray per agent from its eye to the target's eye. The eye is inside
        // the agent's own capsule, which a ray starting there does not hit.
        const Vec3 targetEye = target + Vec3(0, kEye, 0);
        int visible = 0;
        for (engine::Transform* body : bodies) {
            const Vec3 eye = body->position() + Vec3(0, kEye, 0);
            const Vec3 delta = targetEye - eye;
            const float length = glm::length(delta);
            visible += engine::Physics::Raycast(eye, delta, length, engine::Physics::kAllLayers) ? 0 : 1;
        }
        const auto t2 = Clock::now();
        // A 10 m overlap per agent every 0.2 s, counting the other agents' capsules.
        int seen = 0, queried = 0;
        for (size_t i = static_cast<size_t>(frame % 12); i < bodies.size(); i += 12) {
            const Vec3 at = bodies[i]->position() + Vec3(0, 0.9f, 0);
            seen += engine::Physics::OverlapSphereNonAlloc(at, kOverlapRadius, found, 1 << kAgentLayer) - 1;
            ++queried;
        }
        const auto t3 = Clock::now();
        if (frame >= warmup) {
            auto us = [](Clock::time_point a, Clock::time_point b) {
                return std::chrono::duration<double, std::micro>(b - a).count();
            };
            frameUs.push_back(us(t0, t3));
            stepUs.push_back(us(t0, t1));
            raysUs.push_back(us(t1, t2));
            overlapsUs.push_back(us(t2, t3));
            clear += visible;
            rays += static_cast<long long>(bodies.size());
            near += seen;
            overlaps += queried;
        }
    }
    for (engine::Transform* b : bodies)
        if (b->position().y < 0.5f) ++result.groundAtEnd;
    result.median = Percentile(frameUs, 0.5);
    result.p95 = Percentile(frameUs, 0.95);
    result.stepMedian = Percentile(stepUs, 0.5);
    result.raysMedian = Percentile(raysUs, 0.5);
    result.overlapsMedian = Percentile(overlapsUs, 0.5);
    result.clearRays = rays ? 100.0 * static_cast<double>(clear) / static_cast<double>(rays) : 0;
    result.perOverlap = overlaps ? static_cast<double>(near) / static_cast<double>(overlaps) : 0;
    engine::World::Get().Reset();
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 3, warmup = 600, frames = 3600;
    std::vector<int> counts = {10, 30, 60};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool value = i + 1 < argc;
        if (arg == "--runs" && value)
            runs = std::atoi(argv[++i]);
        else if (arg == "--warmup" && value)
            warmup = std::atoi(argv[++i]);
        else if (arg == "--frames" && value)
            frames = std::atoi(argv[++i]);
        else if (arg == "--agents" && value) {
            counts.clear();
            for (const char* p = argv[++i]; *p;) {
                counts.push_back(std::atoi(p));
                while (*p && *p != ',')
                    ++p;
                if (*p == ',') ++p;
            }
        } else {
            std::fprintf(stderr,
                         "usage: bench_chase [--runs R] [--agents 10,30,60] [--warmup W] [--frames F]\n");
            return 2;
        }
    }
    if (runs < 1 || warmup < 0 || frames < 1 || counts.empty() ||
        std::any_of(counts.begin(), counts.end(), [](int n) { return n < 1 || n > 162; })) {
        std::fprintf(stderr, "bench_chase: runs and frames must be positive, agents from 1 to 162\n");
        return 2;
    }
    engine::Log::SetLevel(engine::LogLevel::Warning);
    std::vector<std::vector<RunResult>> all(counts.size());
    for (int r = 0; r < runs; ++r)
        for (size_t c = 0; c < counts.size(); ++c) {
            RunResult res = RunOnce(counts[c], warmup, frames);
            std::printf(
                "run %d, %d agents: bake %.1f ms; frame median %.1f us p95 %.1f us; step %.1f us; rays %.1f "
                "us; "
                "overlaps %.1f us; rays clear %.1f%%, capsules per overlap %.2f; %d on the ground at the "
                "end\n",
                r + 1, counts[c], res.bakeMs, res.median, res.p95, res.stepMedian, res.raysMedian,
                res.overlapsMedian, res.clearRays, res.perOverlap, res.groundAtEnd);
            std::fflush(stdout);
            all[c].push_back(res);
        }
    std::printf(
        "\n| agents | median frame us | p95 us | engine step us | rays us | overlaps us | bake ms |\n"
        "|---:|---:|---:|---:|---:|---:|---:|\n");
    for (size_t c = 0; c < counts.size(); ++c) {
        auto med = [&](double RunResult::*f) {
            std::vector<double> v;
            for (const RunResult& r : all[c])
                v.push_back(r.*f);
            return Percentile(v, 0.5);
        };
        std::printf("| %d | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f |\n", counts[c], med(&RunResult::median),
                    med(&RunResult::p95), med(&RunResult::stepMedian), med(&RunResult::raysMedian),
                    med(&RunResult::overlapsMedian), med(&RunResult::bakeMs));
    }
    return 0;
}
