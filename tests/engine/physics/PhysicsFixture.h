/*
 * Builds physics scenes with one call per object. Box, Sphere and Capsule go through Object, which
 * creates, places and layers the game object before the collider is attached, and they hand back
 * the collider, through which a test reaches the object or adds a Rigidbody. The helpers are
 * static and keep nothing in the fixture, so a test can call them again after ResetWorld.
 */
#pragma once
// A clean world on a stepped clock, and helpers that build the small scenes the tests need.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tests/support/WorldTest.h"

class PhysicsTest : public testsupport::WorldTest {
  protected:
    // The base class must set up the world before it can be stepped here. With that frame spent, a
    // test's own first Step already advances time.
    void SetUp() override {
        WorldTest::SetUp();
        engine::World::Get().Step();  // the first frame has no time
    }

    static engine::GameObject* Object(const std::string& name, const engine::Vec3& position, int layer = 0) {
        engine::GameObject* g = engine::GameObject::Create(name);
        g->transform()->setPosition(position);
        g->setLayer(layer);
        return g;
    }
    // Size is the full edge length: a box of 0.5 at z = 10 has its front face at 9.75.
    static engine::BoxCollider* Box(const std::string& name, const engine::Vec3& position,
                                    const engine::Vec3& size, int layer = 0) {
        auto* box = Object(name, position, layer)->AddComponent<engine::BoxCollider>();
        box->setSize(size);
        return box;
    }
    static engine::SphereCollider* Sphere(const std::string& name, const engine::Vec3& position, float radius,
                                          int layer = 0) {
        auto* s = Object(name, position, layer)->AddComponent<engine::SphereCollider>();
        s->setRadius(radius);
        return s;
    }
    static engine::CapsuleCollider* Capsule(const std::string& name, const engine::Vec3& position,
                                            float radius, float height, int layer = 0) {
        auto* c = Object(name, position, layer)->AddComponent<engine::CapsuleCollider>();
        c->setRadius(radius);
        c->setHeight(height);
        return c;
    }
    // A 40 x 1 x 40 floor whose top is at y = 0.
    static engine::BoxCollider* Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
};
