#pragma once
// A prop that weapons break: it falls into its pieces with its own sound, away from the side
// the blow came from. The world's breakables implement it.
#include "engine/base/Math.h"

class IBreakable {
  public:
    virtual ~IBreakable() = default;
    virtual void Break(const engine::Vec3& impactPosition) = 0;
    // Broken already: a second blow (an arrow still in flight) breaks nothing more.
    virtual bool IsBroken() const = 0;
};
