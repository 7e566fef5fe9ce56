/*
 * Ages the mark by game time and despawns its object once its lifetime is reached.
 */
#include "world/CombatMark.h"

#include "core/hub/SimplePool.h"
#include "engine/time/Time.h"

void CombatMark::Update() {
    age += engine::Time::deltaTime();
    if (age >= lifetime) SimplePool::Despawn(gameObject());
}

void CombatMark::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("lifetime", lifetime);
}
