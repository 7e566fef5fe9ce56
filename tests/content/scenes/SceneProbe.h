#pragma once
// Reads a loaded level scene the way the level tests need it. Several of the level's objects
// carry components whose code is still to come (doors, elevators, spawn points), so they are
// found by the groups and names the level generator gives them, which the generator's own
// tests keep stable: "Doors"/"Door N", "Elevators"/"Elevator ENTRY|EXIT", "SpawnPoints"/"Spawn N
// start|room|trigger", "WeaponPickers"/"WeaponSpawner N", and the ramps "Stairs N" of a storey.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/match/LevelManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBridge.h"
#include "engine/nav/NavSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace sceneprobe {

using engine::Vec3;

inline std::string Text(const Vec3& v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buffer;
}

// The first component of a type anywhere in the scene, inactive objects included.
template <class T>
T* FindIn(const engine::Scene& scene) {
    for (engine::GameObject* root : scene.GetRootGameObjects())
        if (T* t = root->GetComponentInChildren<T>(true)) return t;
    return nullptr;
}

inline engine::GameObject* Root(const engine::Scene& scene, const std::string& name) {
    for (engine::GameObject* root : scene.GetRootGameObjects())
        if (root->name() == name) return root;
    return nullptr;
}

inline std::vector<engine::GameObject*> Children(engine::GameObject* g) {
    std::vector<engine::GameObject*> out;
    if (!g) return out;
    for (int i = 0; i < g->transform()->childCount(); ++i)
        out.push_back(g->transform()->GetChild(i)->gameObject());
    return out;
}

struct SpawnProbe {
    std::string name;
    Vec3 position{0.f};
    bool onTrigger = false;  // a trigger point puts its bot on the point itself
};

struct ElevatorProbe {
    std::string name;
    Vec3 position{0.f};
    Vec3 front{0.f};  // on the floor 1 m before the doors, where a player opens them from
};

struct DoorProbe {
    engine::Transform* transform = nullptr;  // the doorway: leaves across local x, through along z
};

struct StairProbe {
    std::string name;
    Vec3 centre{0.f};
    Vec3 across{1.f, 0.f, 0.f};  // unit, horizontal
    float width = 0;
};

struct LevelProbe {
    explicit LevelProbe(const engine::Scene& scene) {
        manager = FindIn<LevelManager>(scene);
        for (engine::GameObject* s : Children(Root(scene, "SpawnPoints")))
            spawns.push_back(
                {s->name(), s->transform()->position(), s->name().find("trigger") != std::string::npos});
        for (engine::GameObject* w : Children(Root(scene, "WeaponPickers")))
            weaponSpawners.push_back(w->transform()->position());
        for (engine::GameObject* d : Children(Root(scene, "Doors")))
            doors.push_back({d->transform()});
        for (engine::GameObject* e : Children(Root(scene, "Elevators")))
            elevators.push_back(
                {e->name(), e->transform()->position(), e->transform()->TransformPoint(Vec3(0.f, 0.f, 1.f))});
        if (engine::GameObject* level = Root(scene, "Level"))
            for (engine::GameObject* storey : Children(level))
                for (engine::GameObject* group : Children(storey))
                    if (group->name() == "Stairs")
                        for (engine::GameObject* ramp : Children(group))
                            if (ramp->name().find(" Step ") == std::string::npos) AddRamp(ramp);
    }

    void AddRamp(engine::GameObject* ramp) {
        // A ramp is a box sloping along one of its horizontal axes; the other one is its width.
        engine::Transform* t = ramp->transform();
        Vec3 scale = t->localScale();
        bool slopesAlongZ = std::abs(t->forward().y) > 0.01f;
        Vec3 across = slopesAlongZ ? t->right() : t->forward();
        across.y = 0;
        StairProbe p;
        p.name = ramp->name();
        p.centre = t->position();
        p.across = glm::normalize(across);
        p.width = slopesAlongZ ? scale.x : scale.z;
        stairs.push_back(p);
    }

    LevelManager* manager = nullptr;
    std::vector<SpawnProbe> spawns;
    std::vector<Vec3> weaponSpawners;
    std::vector<DoorProbe> doors;
    std::vector<ElevatorProbe> elevators;
    std::vector<StairProbe> stairs;
};

inline bool OnMesh(const engine::Scene& scene, const Vec3& p, float within) {
    engine::NavMeshHit hit;
    return engine::NavMesh::SamplePosition(scene, p, hit, within);
}

// How far the mesh reaches across a flight through its middle.
inline float WalkableWidth(const engine::Scene& scene, const StairProbe& f) {
    engine::NavMeshHit onRamp;
    if (!engine::NavMesh::SamplePosition(scene, f.centre, onRamp, 1.f)) return 0;
    float total = 0;
    for (float side : {-1.f, 1.f}) {
        Vec3 target = onRamp.position + f.across * (side * (f.width / 2 + 1.f));
        engine::NavMeshHit hit;
        engine::NavMesh::Raycast(scene, onRamp.position, target, hit);
        Vec3 d = hit.position - onRamp.position;
        d.y = 0;
        total += glm::length(d);
    }
    return total;
}

// What opening every door does to the mesh: each opened door places a bridge through its
// doorway, 1.65 m on either side at 0.81 m above the door's floor. Answers the doors whose
// bridge found no mesh at one of its ends.
inline std::vector<std::string> OpenEveryDoor(engine::Scene& scene, const LevelProbe& level) {
    std::vector<std::string> unjoined;
    engine::SceneManager::TargetScope target(&scene);
    for (const DoorProbe& d : level.doors) {
        engine::GameObject* g = engine::GameObject::Create("Bridge of " + d.transform->gameObject()->name());
        g->transform()->SetPositionAndRotation(d.transform->position() + Vec3(0.f, 0.81f, 0.f),
                                               d.transform->rotation());
        // Set up while inactive: a bridge joins the mesh when it is enabled.
        g->SetActive(false);
        auto* bridge = g->AddComponent<engine::NavMeshBridge>();
        bridge->startPoint = Vec3(0.f, 0.f, -1.65f);
        bridge->endPoint = Vec3(0.f, 0.f, 1.65f);
        g->SetActive(true);
        if (!bridge->isLinked()) unjoined.push_back(d.transform->gameObject()->name());
    }
    if (engine::NavSurface* surface = engine::NavSystem::Get().SurfaceOf(&scene)) surface->Step(0.f);
    return unjoined;
}

}  // namespace sceneprobe
