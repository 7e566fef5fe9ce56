#pragma once
// A character's store of pick-up effects, as the character, its behaviours and the weapons
// use it: take the nearest pick-up, ask for the total of a kind, forget everything. The
// world's Collector implements it and installs the factory when its types are registered.
#include <functional>
#include <memory>

#include "core/data/CollectibleType.h"

class Character;

class ICollector {
  public:
    virtual ~ICollector() = default;

    // Takes the nearest pick-up in reach, if this character may.
    virtual void Collect() = 0;
    // The total of a kind over the live effects (0 when none).
    virtual float GetResource(CollectibleType type) = 0;
    // Ends every effect and forgets every stack.
    virtual void Reset() = 0;

    // Makes the collector of a new character; without one characters collect nothing.
    using Factory = std::function<std::unique_ptr<ICollector>(Character*)>;
    static void SetFactory(Factory factory) { factory_ = std::move(factory); }
    static std::unique_ptr<ICollector> Make(Character* character) {
        return factory_ ? factory_(character) : nullptr;
    }

  private:
    static inline Factory factory_;
};
