#pragma once
// A character's store of collected resources.
// For now an empty store: it collects nothing and every total is 0. The pick-up feature
// replaces it.
class Character;

// The kind of a resource.
enum class CollectibleType : int {
    Gold = 0,
    Speed = 1,
    Key = 2,
    Invisible = 3,
    ReduceDetectRange = 4,
    Stealth = 5,
    Shield = 6,
    Letter = 7,
    Laptop = 8,
    Faucet = 9,
};

class Collector {
  public:
    explicit Collector(::Character* owner) : character(owner) {}

    // Takes the nearest pick-up within reach.
    void Collect() {}
    // The total of a resource type.
    float GetResource(CollectibleType type) const;
    // Drops every resource.
    void Reset() {}

    ::Character* Character() const { return character; }

  private:
    ::Character* character = nullptr;
};
