#pragma once
// One resource a pick-up grants: its kind, the amount one effect contributes, how long the
// effect lasts (below 0 permanent; +infinity never ends) and how many live effects of it one
// character may hold (0 or below: no limit). Two resources are the same stack key when kind,
// amount and stack limit agree; the duration is not compared.
#include <cstddef>
#include <string>

#include "core/data/CollectibleType.h"
#include "engine/base/Reflect.h"

class CollectibleResource {
  public:
    CollectibleResource() = default;
    CollectibleResource(::CollectibleType collectibleType, float amount, float effectiveTime, int maxStack)
        : collectibleType(collectibleType),
          amount(amount),
          effectiveTime(effectiveTime),
          maxStack(maxStack) {}

    ::CollectibleType CollectibleType() const { return collectibleType; }
    float Amount() const { return amount; }
    float TimeEffective() const { return effectiveTime; }
    int MaxStack() const { return maxStack; }

    bool operator==(const CollectibleResource& other) const {
        return collectibleType == other.collectibleType && amount == other.amount &&
               maxStack == other.maxStack;
    }
    size_t Hash() const;
    std::string ToString() const;

    void Reflect(engine::Reflector& r) {
        r.Field("collectibleType", collectibleType);
        r.Field("amount", amount);
        r.Field("effectiveTime", effectiveTime);
        r.Field("maxStack", maxStack);
    }

    ::CollectibleType collectibleType = ::CollectibleType::Gold;
    float amount = 1;
    float effectiveTime = -1;
    int maxStack = 0;
};

struct CollectibleResourceHash {
    size_t operator()(const CollectibleResource& r) const { return r.Hash(); }
};
