#pragma once
// The equipment kinds. The value names, upper case as written, are part of the saved item
// keys, so they must never change.
#include <string>

enum class TypeEquipment {
    HAT = 0,
    SKIN = 1,
    PET = 2,
    SKILL = 3,
    COIN = 4,
};

// "HAT", "SKIN", "PET", "SKILL", "COIN"; a value outside the list gives its number as text.
std::string ToString(TypeEquipment type);
