#include "world/Chest.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(Chest)

void Chest::Break(const engine::Vec3&) {
    BreakHere();
}

void Chest::ScaleToZero(engine::Rigidbody*) {}
