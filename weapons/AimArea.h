#pragma once
// The area a gun or a ranged monster aims over, in the frame of the wielder's view-cone mesh:
// a square of the wielder's scale round the muzzle point, and the strip from there out to the
// weapon's range.
#include "engine/base/Math.h"

class Character;

namespace AimArea {

// Whether a body of radius `size` at world `position` touches the area of `wielder`'s weapon
// whose muzzle point is `muzzle` (in the sensor's frame) and whose reach is `range`.
bool Touches(const Character& wielder, const engine::Vec3& muzzle, float range, const engine::Vec3& position,
             float size);

}  // namespace AimArea
