#pragma once
// Small components the hub tests place in scenes and templates.
#include "core/hub/ICharacter.h"
#include "core/hub/Singleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

// A singleton with a resource template, kept across scene changes.
class TestSound : public Singleton<TestSound> {
  public:
    static constexpr SingletonAttribute singletonAttribute{"TestSound", true};
    void OnAwake() override { ++awakes; }
    int awakes = 0;
};

// A singleton with no attribute: only a placed instance is found.
class PlacedOnly : public Singleton<PlacedOnly> {};

// A singleton whose template does not exist.
class MissingTemplate : public Singleton<MissingTemplate> {
  public:
    static constexpr SingletonAttribute singletonAttribute{"Nowhere/MissingTemplate"};
};

// Counts the combat events that content routes to it.
class CombatCounter : public engine::Component {
  public:
    void Heard() { ++heard; }
    static void RegisterMethods(engine::MethodTable& t) { t.Add("Heard", &CombatCounter::Heard); }
    int heard = 0;
};

// A pooled effect; counts how often it was enabled.
class Spark : public engine::Component {
  public:
    void OnEnable() override { ++enables; }
    int enables = 0;
};

// A bare component for listeners that need a component owner.
class Listener : public engine::Component {};

struct FakeCharacter : ICharacter {
    Role role = Role::Human;
    bool player = false;
    Role GetRole() const override { return role; }
    bool IsPlayer() const override { return player; }
};

// The content names of the types above (tests/core/hub/content), for fixtures that load it.
void RegisterHubTestTypes();
