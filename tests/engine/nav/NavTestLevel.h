#pragma once
// Small levels built in code for the navigation tests, and the frame-stepping fixture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tests/support/WorldTest.h"

namespace navtest {

using engine::Vec3;

inline engine::GameObject* Box(const std::string& name, const Vec3& center, const Vec3& size,
                               bool walkable = true) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->transform()->setPosition(center);
    auto* s = g->AddComponent<engine::NavMeshSource>();
    s->size = size;
    s->walkable = walkable;
    return g;
}

// A floor slab whose top is at `top`, covering x in [x0, x1] and z in [z0, z1].
inline engine::GameObject* Floor(float x0, float x1, float z0, float z1, float top = 0.f) {
    return Box("Floor", Vec3((x0 + x1) / 2, top - 0.1f, (z0 + z1) / 2), Vec3(x1 - x0, 0.2f, z1 - z0));
}

// A 3 m wall along x (at z) or along z (at x), 0.2 m thick, from a to b.
inline engine::GameObject* WallAlongX(float z, float x0, float x1, float base = 0.f) {
    return Box("Wall", Vec3((x0 + x1) / 2, base + 1.5f, z), Vec3(x1 - x0, 3.f, 0.2f), false);
}
inline engine::GameObject* WallAlongZ(float x, float z0, float z1, float base = 0.f) {
    return Box("Wall", Vec3(x, base + 1.5f, (z0 + z1) / 2), Vec3(0.2f, 3.f, z1 - z0), false);
}

inline void Settings(float radius = 0.4f, float height = 1.8f) {
    auto* s = engine::GameObject::Create("NavSettings")->AddComponent<engine::NavMeshSettings>();
    s->settings.agentRadius = radius;
    s->settings.agentHeight = height;
}

inline engine::NavMeshAgent* Agent(const Vec3& at, float speed = 3.5f) {
    engine::GameObject* g = engine::GameObject::Create("Agent");
    g->transform()->setPosition(at);
    auto* a = g->AddComponent<engine::NavMeshAgent>();
    a->setRadius(0.4f);
    a->setHeight(1.8f);
    a->setSpeed(speed);
    return a;
}

class NavFixture : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        scene_ = engine::SceneManager::CreateScene("Level");
    }
    void Bake() { ASSERT_TRUE(engine::NavMesh::Bake(*scene_)); }
    // A corridor 3 m wide and 20 m long along z, centred on the origin, baked.
    void BakeCorridor() {
        Settings();
        Floor(-1.5f, 1.5f, -10, 10);
        WallAlongZ(-1.5f, -10, 10);
        WallAlongZ(1.5f, -10, 10);
        Bake();
    }

    engine::Scene* scene_ = nullptr;
};

}  // namespace navtest
