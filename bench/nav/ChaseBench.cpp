// bench_chase: the bot-chase scene built with the engine's own components and frame loop.
//
// A 50 x 50 m two-storey level of boxes (NavMeshSource), N NavMeshAgents chasing a target that
// walks a 10 m circle on the ground floor, every agent re-targeted every 0.5 s (a thirtieth of
// them each frame), 60 Hz frames on a stepped clock. Until the physics module is merged, each
// agent's sight ray is an analytic ray test against the level's boxes and the other agents'
// capsules, and the 10 m overlap every 0.2 s is a plain distance test; there is no physics step.
//
// Usage: bench_chase [--runs R] [--agents 10,30,60] [--warmup W] [--frames F]
// Prints one line per run and a table of medians over runs (frame and navigation step, in µs).
#include <algorithm>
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
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace {

using engine::Vec3;
using Clock = std::chrono::steady_clock;

constexpr float kSize = 50.f, kWall = 0.2f, kUpper = 3.5f, kWallHeight = 3.f, kRoom = kSize / 3.f;
constexpr float kRampX0 = 3.f, kRampX1 = 11.75f, kRampWidth = 2.5f;

struct Box {
    Vec3 min, max;
};
std::vector<Box> gBoxes;  // the level, for the stand-in rays

void AddBox(const Vec3& min, const Vec3& max, bool walkable) {
    engine::GameObject* g = engine::GameObject::Create("Box");
    g->transform()->setPosition((min + max) * 0.5f);
    auto* s = g->AddComponent<engine::NavMeshSource>();
    s->size = max - min;
    s->walkable = walkable;
    gBoxes.push_back({min, max});
}

// Walls of one storey: outer walls and the two interior lines each way, with a 2 m doorway in
// the middle of every wall between two rooms.
void AddWalls(float base) {
    const float top = base + kWallHeight;
    AddBox({0, base, 0}, {kSize, top, kWall}, false);
    AddBox({0, base, kSize - kWall}, {kSize, top, kSize}, false);
    AddBox({0, base, 0}, {kWall, top, kSize}, false);
    AddBox({kSize - kWall, base, 0}, {kSize, top, kSize}, false);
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
    gBoxes.clear();
    auto* settings = engine::GameObject::Create("NavSettings")->AddComponent<engine::NavMeshSettings>();
    settings->settings.agentRadius = 0.4f;
    settings->settings.agentHeight = 1.8f;
    settings->settings.agentClimb = 0.4f;
    settings->settings.agentSlope = 45.f;
    AddBox({0, -kWall, 0}, {kSize, 0, kSize}, true);
    // Upper slab round the stair well (the ramp and 1 m beside its free side).
    const float wellZ = kWall + kRampWidth + 1.f;
    AddBox({0, kUpper - kWall, 0}, {kRampX0, kUpper, kSize}, true);
    AddBox({kRampX1, kUpper - kWall, 0}, {kSize, kUpper, kSize}, true);
    AddBox({kRampX0, kUpper - kWall, wellZ}, {kRampX1, kUpper, kSize}, true);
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
}

// Slab test; answers the entry distance along a unit direction or a negative number.
float RayBox(const Vec3& o, const Vec3& inv, const Box& b, float maxT) {
    float t0 = 0, t1 = maxT;
    for (int i = 0; i < 3; ++i) {
        float a = (b.min[i] - o[i]) * inv[i], c = (b.max[i] - o[i]) * inv[i];
        if (a > c) std::swap(a, c);
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
        if (t0 > t1) return -1;
    }
    return t0;
}

// Ray against an upright capsule (radius r, from y0 to y1), tested as its infinite cylinder
// clipped to the segment's height: close enough for a stand-in.
float RayCapsule(const Vec3& o, const Vec3& d, const Vec3& base, float r, float h, float maxT) {
    const float ox = o.x - base.x, oz = o.z - base.z;
    const float a = d.x * d.x + d.z * d.z;
    if (a < 1e-8f) return -1;
    const float b = ox * d.x + oz * d.z, c = ox * ox + oz * oz - r * r;
    const float disc = b * b - a * c;
    if (disc < 0) return -1;
    const float t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t > maxT) return -1;
    const float y = o.y + d.y * t;
    return y >= base.y && y <= base.y + h ? t : -1;
}

struct RunResult {
    double bakeMs = 0, median = 0, p95 = 0, navMedian = 0;
    int groundAtEnd = 0;
};

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(std::min<double>(v.size() - 1, p * (v.size() - 1) + 0.5))];
}

RunResult RunOnce(int agentCount, int warmup, int frames) {
    engine::World::Get().Reset();
    auto clock = std::make_shared<engine::SteppedClock>();
    engine::Time::SetClock(clock);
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
        g->transform()->setPosition(centre + offsets[ring % 9]);
        auto* a = g->AddComponent<engine::NavMeshAgent>();
        a->setRadius(0.4f);
        a->setHeight(1.8f);
        a->setSpeed(3.5f);
        a->setAcceleration(8.f);
        agents.push_back(a);
        bodies.push_back(g->transform());
    }

    const Vec3 centre(kSize / 2, 0, kSize / 2);
    std::vector<double> frameUs, navUs;
    frameUs.reserve(static_cast<size_t>(frames));
    navUs.reserve(static_cast<size_t>(frames));
    std::vector<Vec3> positions(agents.size());
    volatile int sink = 0;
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

        // Perception stand-ins: one sight ray per agent, a 10 m overlap per agent every 0.2 s.
        for (size_t i = 0; i < bodies.size(); ++i)
            positions[i] = bodies[i]->position();
        const Vec3 targetEye = target + Vec3(0, 1.6f, 0);
        for (size_t i = 0; i < positions.size(); ++i) {
            const Vec3 eye = positions[i] + Vec3(0, 1.6f, 0);
            const Vec3 delta = targetEye - eye;
            const float len = glm::length(delta);
            const Vec3 d = delta / len;
            const Vec3 inv(1.f / d.x, 1.f / d.y, 1.f / d.z);
            float best = len;
            for (const Box& b : gBoxes) {
                const float h = RayBox(eye, inv, b, best);
                if (h >= 0) best = h;
            }
            for (size_t j = 0; j < positions.size(); ++j) {
                if (j == i) continue;
                const float h = RayCapsule(eye, d, positions[j], 0.4f, 1.8f, best);
                if (h >= 0) best = h;
            }
            sink = sink + (best < len ? 1 : 0);
        }
        for (size_t i = static_cast<size_t>(frame % 12); i < positions.size(); i += 12) {
            int near = 0;
            for (size_t j = 0; j < positions.size(); ++j)
                if (j != i && glm::distance(positions[i], positions[j]) < 10.4f) ++near;
            sink = sink + near;
        }
        const auto t2 = Clock::now();
        if (frame >= warmup) {
            frameUs.push_back(std::chrono::duration<double, std::micro>(t2 - t0).count());
            navUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
    }
    for (engine::Transform* b : bodies)
        if (b->position().y < 0.5f) ++result.groundAtEnd;
    result.median = Percentile(frameUs, 0.5);
    result.p95 = Percentile(frameUs, 0.95);
    result.navMedian = Percentile(navUs, 0.5);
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
    engine::Log::SetLevel(engine::LogLevel::Warning);
    std::vector<std::vector<RunResult>> all(counts.size());
    for (int r = 0; r < runs; ++r)
        for (size_t c = 0; c < counts.size(); ++c) {
            RunResult res = RunOnce(counts[c], warmup, frames);
            std::printf(
                "run %d, %d agents: bake %.1f ms; frame median %.1f us p95 %.1f us; navigation step %.1f us; "
                "%d on the ground at the end\n",
                r + 1, counts[c], res.bakeMs, res.median, res.p95, res.navMedian, res.groundAtEnd);
            all[c].push_back(res);
        }
    std::printf(
        "\n| agents | median frame us | p95 us | engine frame us | bake ms |\n|---:|---:|---:|---:|---:|\n");
    for (size_t c = 0; c < counts.size(); ++c) {
        auto med = [&](double RunResult::*f) {
            std::vector<double> v;
            for (const RunResult& r : all[c])
                v.push_back(r.*f);
            return Percentile(v, 0.5);
        };
        std::printf("| %d | %.1f | %.1f | %.1f | %.1f |\n", counts[c], med(&RunResult::median),
                    med(&RunResult::p95), med(&RunResult::navMedian), med(&RunResult::bakeMs));
    }
    return 0;
}
