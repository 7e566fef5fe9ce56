#pragma once
// One item of the event shop (a NextBot face or a skin) and its price.
#include "engine/base/Reflect.h"

enum class EventUnlockType {
    COIN = 0,
    VIDEO = 1,
};

struct ItemEventData {
    int Id = 0;
    int goldPrice = 0;
    // Rewarded videos needed.
    int videoPrice = 0;
    EventUnlockType UnlockType = EventUnlockType::COIN;

    void Reflect(engine::Reflector& r) {
        r.Field("Id", Id);
        r.Field("goldPrice", goldPrice);
        r.Field("videoPrice", videoPrice);
        r.Field("UnlockType", UnlockType);
    }
};
