/*
 * Goes straight to BreakHere, so the break point stays where it was placed.
 */
#include "world/Chest.h"

#include "engine/scene/TypeRegistry.h"

void Chest::Break(const engine::Vec3&) {
    BreakHere();
}

// With no tween, nothing turns the pieces kinematic again before Reset.
void Chest::ScaleToZero(engine::Rigidbody*) {}
