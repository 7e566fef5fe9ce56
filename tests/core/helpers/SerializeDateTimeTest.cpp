/*
 * Checks the saved form of a date: the exact JSON text, the way back, and what a record with
 * impossible fields turns into.
 */
#include <gtest/gtest.h>

#include "core/helpers/SerializeDateTime.h"
#include "engine/base/Reflect.h"

namespace {

TEST(SerializeDateTime, SavedTextHasTheFieldsInOrderAndReadsBack) {
    engine::DateTime t;
    t.year = 2026;
    t.month = 3;
    t.day = 9;
    t.hour = 7;
    t.minute = 4;
    t.second = 5;
    SerializeDateTime record(t);
    // The comparison is by text, so the field order is part of the format: day comes first and
    // hour last.
    EXPECT_EQ(record.ToString(), R"({"day":9,"month":3,"year":2026,"second":5,"minute":4,"hour":7})");

    SerializeDateTime back;
    ASSERT_TRUE(engine::FromJsonText(record.ToString(), back));
    EXPECT_EQ(back.ToDatetime(), t);
    EXPECT_EQ(back.ToDatetime().dayOfWeek, 1);  // a Monday
}

TEST(SerializeDateTime, DamagedRecordGivesATimeLongPast) {
    SerializeDateTime damaged;
    // Reading succeeds because the JSON itself is well formed; February 31 is caught by IsValid,
    // and the conversion then falls back to second 0.
    ASSERT_TRUE(
        engine::FromJsonText(R"({"day":31,"month":2,"year":2026,"second":0,"minute":0,"hour":0})", damaged));
    EXPECT_FALSE(damaged.IsValid());
    EXPECT_EQ(damaged.ToDatetime().ToLocalSeconds(), 0);
    SerializeDateTime late;
    late.hour = 24;
    EXPECT_EQ(late.ToDatetime().ToLocalSeconds(), 0);
}

}  // namespace
