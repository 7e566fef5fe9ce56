#pragma once
// Where a kind of pick-up is placed, and how many; nothing in the game makes one.
#include "engine/base/Math.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Object.h"
#include "world/CollectibleParameter.h"

class CollectibleMapProperties {
  public:
    engine::Ref<::CollectibleParameter> collectibleParameter;
    int amount = 1;
    engine::Vec3 position{0.f};

    ::CollectibleParameter* CollectibleParameter() const { return collectibleParameter.get(); }
    int Amount() const { return amount; }
    const engine::Vec3& Position() const { return position; }
};
