#pragma once
// One slot of the lucky wheel.
#include "engine/base/Reflect.h"

// What a slot pays; value 3 is not used.
enum class TypeGift {
    GOLD = 0,
    MINI_CEW = 1,
    X5_GOLD = 2,
    HAT = 4,
    SKIN = 5,
    PET = 6,
};

struct DataRewardLuckyWheel {
    TypeGift Type = TypeGift::GOLD;
    // The item id of a HAT, SKIN or PET slot.
    int IdType = 0;
    // Gold of a GOLD slot.
    int Amount = 0;
    // Gold given instead when the item is owned already.
    int NumberCoinReplace = 0;

    void Reflect(engine::Reflector& r) {
        r.Field("Type", Type);
        r.Field("IdType", IdType);
        r.Field("Amount", Amount);
        r.Field("NumberCoinReplace", NumberCoinReplace);
    }
};
