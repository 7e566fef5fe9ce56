#pragma once
// One item of the character shop and how it is unlocked.
#include "engine/base/Reflect.h"

// How an item can be unlocked; the values are flags and combine (COIN | VIDEO).
enum class TypeUnlockSkin {
    NONE = 0,
    SPIN = 2,
    COIN = 4,
    VIDEO = 8,
};

struct DataShop {
    // The item's id within its kind.
    int idSkin = 0;
    TypeUnlockSkin typeUnlock = TypeUnlockSkin::NONE;
    // Rewarded videos needed.
    int numberVideoUnlock = 0;
    // Gold price.
    int numberCoinUnlock = 0;
    int levelUnlock = 0;

    bool Has(TypeUnlockSkin flag) const {
        return (static_cast<int>(typeUnlock) & static_cast<int>(flag)) != 0;
    }

    void Reflect(engine::Reflector& r) {
        r.Field("idSkin", idSkin);
        r.Field("typeUnlock", typeUnlock);
        r.Field("numberVideoUnlock", numberVideoUnlock);
        r.Field("numberCoinUnlock", numberCoinUnlock);
        r.Field("levelUnlock", levelUnlock);
    }
};
