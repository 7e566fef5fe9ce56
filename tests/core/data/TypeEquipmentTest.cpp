/*
 * Pins the text of five equipment kinds and the number of COIN, so renaming one of them or
 * inserting another before COIN fails here.
 */
#include <gtest/gtest.h>

#include "core/data/TypeEquipment.h"

namespace {

TEST(TypeEquipment, ValueNamesAreTheSavedKeyParts) {
    EXPECT_EQ(ToString(TypeEquipment::HAT), "HAT");
    EXPECT_EQ(ToString(TypeEquipment::SKIN), "SKIN");
    EXPECT_EQ(ToString(TypeEquipment::PET), "PET");
    EXPECT_EQ(ToString(TypeEquipment::SKILL), "SKILL");
    EXPECT_EQ(ToString(TypeEquipment::COIN), "COIN");
    EXPECT_EQ(static_cast<int>(TypeEquipment::COIN), 4);
}

}  // namespace
