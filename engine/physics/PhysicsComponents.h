#pragma once
// The physics library's registration: bodies, colliders, joints, the character
// controller and ragdolls; and the scene library's.
// Calling it again is harmless.

namespace engine {
void RegisterPhysicsTypes();
}  // namespace engine
