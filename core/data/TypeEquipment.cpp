/*
 * Turns an equipment kind into the text that saved item keys contain; a changed string would no
 * longer match keys saved before.
 */
#include "core/data/TypeEquipment.h"

std::string ToString(TypeEquipment type) {
    switch (type) {
        case TypeEquipment::HAT:
            return "HAT";
        case TypeEquipment::SKIN:
            return "SKIN";
        case TypeEquipment::PET:
            return "PET";
        case TypeEquipment::SKILL:
            return "SKILL";
        case TypeEquipment::COIN:
            return "COIN";
    }
    return std::to_string(static_cast<int>(type));
}
