#pragma once
// The kinds of resource a pick-up grants; a character's collector totals them by kind.
enum class CollectibleType {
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

// How resources stack; declared with the family, read by nothing.
enum class CollectibleStackType { None = 0, Amount = 1, EffectiveTime = 2 };
