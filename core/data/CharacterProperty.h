#pragma once
#include "core/data/Role.h"
#include "engine/base/Reflect.h"

// A role the level offers, and how many.
struct CharacterProperty {
    Role role = Role::Human;
    int amount = 0;
    Role GetRole() const { return role; }
    int Amount() const { return amount; }
    void Reflect(engine::Reflector& r) {
        r.Field("role", role);
        r.Field("amount", amount);
    }
};
