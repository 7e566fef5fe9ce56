#pragma once
// One reward: an item of a kind, or gold (COIN). NumberWin is the wins (or wheel spins) it
// takes; NumberCoinReplace the gold given instead (of an owned item, or of a COIN reward).
#include "core/data/TypeEquipment.h"
#include "engine/base/Reflect.h"

struct RewardEndGame {
    TypeEquipment Type = TypeEquipment::HAT;
    int Id = 0;
    int NumberWin = 0;
    int NumberCoinReplace = 0;

    void Reflect(engine::Reflector& r) {
        r.Field("Type", Type);
        r.Field("Id", Id);
        r.Field("NumberWin", NumberWin);
        r.Field("NumberCoinReplace", NumberCoinReplace);
    }
};
