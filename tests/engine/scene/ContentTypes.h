/*
 * Supplies a data asset and two components for content to name. Door's Reflect offers plain
 * values, references to an object, a component and an asset, and events with and without an
 * argument, while Counter lists its methods by name and tallies the calls in its fields.
 */
#pragma once
// Component and data-asset types that the content tests' files name.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace testing_support {

class RoleData : public engine::DataAsset {
  public:
    int damage = 1;
    std::vector<std::string> faces;
    // Left out of Reflect, so content cannot set it: a value of 2 means OnLoaded ran twice on this
    // same instance.
    int loads = 0;
    void Reflect(engine::Reflector& r) override {
        r.Field("damage", damage);
        r.Field("faces", faces);
    }
    void OnLoaded() override { ++loads; }
};

class Counter : public engine::Component {
  public:
    int hits = 0;
    int total = 0;
    void Hit() { ++hits; }
    void Add(int n) { total += n; }
    // Throws on purpose, so that a call made through the method table can meet an exception.
    void Fail() { throw std::runtime_error("bound failure"); }
    static void RegisterMethods(engine::MethodTable& t) {
        t.Add("Fail", &Counter::Fail);
        t.Add("Hit", &Counter::Hit);
        t.Add("Add", &Counter::Add);
    }
};

class Door : public engine::Component {
  public:
    int hp = 5;
    float speed = 1.5f;
    std::string label = "door";
    engine::Ref<engine::GameObject> target;
    engine::Ref<Door> partner;
    engine::Ref<RoleData> data;
    engine::Event<> onOpen;
    engine::Event<int> onValue;
    void Reflect(engine::Reflector& r) override {
        r.Field("hp", hp);
        r.Field("speed", speed);
        r.Field("label", label);
        r.Field("target", target);
        r.Field("partner", partner);
        r.Field("data", data);
        r.Field("onOpen", onOpen);
        r.Field("onValue", onValue);
    }
};

}  // namespace testing_support
