// Saved records as JSON texts: declaration order, bools as true/false, missing members keep
// their values, unknown members are ignored, and a bad text changes nothing.
#include <gtest/gtest.h>

#include "engine/base/Reflect.h"

namespace {

// Records hold the number, not the name: Boss is written as 1, and the text "Boss" is refused when
// read.
enum class Mode { Normal = 0, Boss = 1, Bonus = 2 };

struct Stats {
    int kills = 0;
    float best = 0.f;
    // One function serves both reading and writing. The order of the Field calls is the order in
    // the text, and the strings are the keys that saved texts depend on, so renaming one makes
    // older texts lose that member.
    void Reflect(engine::Reflector& r) {
        r.Field("kills", kills);
        r.Field("best", best);
    }
};

struct Record {
    int level = 1;
    bool isKeyCollected = false;
    std::string name = "player";
    int64_t coins = 0;
    Mode mode = Mode::Normal;
    std::vector<int> unlocked;
    Stats stats;
    // A member without a Field call would be neither saved nor loaded. The nested Stats goes
    // through its own Reflect and becomes an object inside this one.
    void Reflect(engine::Reflector& r) {
        r.Field("level", level);
        r.Field("isKeyCollected", isKeyCollected);
        r.Field("name", name);
        r.Field("coins", coins);
        r.Field("mode", mode);
        r.Field("unlocked", unlocked);
        r.Field("stats", stats);
    }
};

TEST(JsonRecord, WritesMembersInDeclarationOrder) {
    Record r;
    r.level = 12;
    r.isKeyCollected = true;
    r.name = "Ann \"the\" Bot";
    r.coins = 9007199254740993LL;  // 2^53 + 1: not exact as a double
    r.mode = Mode::Boss;
    r.unlocked = {1, 4};
    r.stats.kills = 3;
    r.stats.best = 0.5f;
    // The whole text is compared, so order, spacing and escaping all count. Had coins passed
    // through a double, it would have come out as 9007199254740992.
    EXPECT_EQ(engine::ToJsonText(r),
              R"({"level":12,"isKeyCollected":true,"name":"Ann \"the\" Bot","coins":9007199254740993,)"
              R"("mode":1,"unlocked":[1,4],"stats":{"kills":3,"best":0.5}})");
}

TEST(JsonRecord, RoundTripsEveryMemberExactly) {
    Record r;
    r.level = -4;
    // The lowest value has no positive counterpart in int64_t, so a reader that parses the digits
    // first and negates afterwards would overflow.
    r.coins = std::numeric_limits<int64_t>::min();
    r.mode = Mode::Bonus;
    r.name = "ünïcödé";
    r.unlocked = {7};
    Record back;
    ASSERT_TRUE(engine::FromJsonText(engine::ToJsonText(r), back));
    EXPECT_EQ(back.level, -4);
    EXPECT_EQ(back.coins, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(back.mode, Mode::Bonus);
    EXPECT_EQ(back.name, "ünïcödé");
    EXPECT_EQ(back.unlocked, std::vector<int>{7});
    // Comparing the texts also covers the members that are not checked one by one above, such as
    // the flag and the nested stats.
    EXPECT_EQ(engine::ToJsonText(back), engine::ToJsonText(r));
}

TEST(JsonRecord, MissingMembersKeepTheirValuesAndUnknownOnesAreIgnored) {
    Record r;
    r.name = "kept";
    r.stats.best = 2.f;
    // The nested object is merged rather than replaced: kills becomes 9, best keeps its 2, and the
    // unknown "later" is skipped at that depth too.
    ASSERT_TRUE(
        engine::FromJsonText(R"({"level": 5, "extra": [1, 2], "stats": {"kills": 9, "later": true}})", r));
    EXPECT_EQ(r.level, 5);
    EXPECT_EQ(r.name, "kept");
    EXPECT_EQ(r.stats.kills, 9);
    EXPECT_EQ(r.stats.best, 2.f);
    EXPECT_FALSE(r.isKeyCollected);
}

TEST(JsonRecord, ABadTextGivesNoRecordAndChangesNothing) {
    // The first texts do not parse, the next ones parse but are not objects, and the rest hold a
    // member of the wrong type. Several of those put a good level of 7 before the bad member, so a
    // reader that stored values as it went would leave 7 behind instead of 99.
    const char* texts[] = {
        "",
        "not json",
        "{\"level\": 3",
        "[1, 2, 3]",
        "42",
        "null",
        R"({"level": "three"})",
        R"({"level": 7, "isKeyCollected": "yes"})",
        R"({"level": 7, "unlocked": [1, "x"]})",
        R"({"level": 7, "stats": 5})",
        R"({"level": 7, "stats": {"kills": 1.5}})",
        R"({"level": 7, "mode": "Boss"})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Record r;
        r.level = 99;
        r.stats.kills = 4;
        const std::string before = engine::ToJsonText(r);
        // Starts as true so that a call which threw could not pass for one that answered false.
        bool ok = true;
        EXPECT_NO_THROW(ok = engine::FromJsonText(text, r));
        EXPECT_FALSE(ok);
        EXPECT_EQ(engine::ToJsonText(r), before);
    }
}

TEST(JsonRecord, ANumberOutsideAMembersRangeIsABadText) {
    // Wrapping 3000000000 into an int would turn a saved count negative.
    const char* texts[] = {
        R"({"level": 3000000000})", R"({"level": -3000000000})",          R"({"level": 1e300})",
        R"({"level": -1e19})",      R"({"coins": 18446744073709551615})", R"({"coins": 1e19})",
    };
    // The bounds belong to the member's type. 18446744073709551615 fits an unsigned 64-bit number
    // but would wrap to -1 in coins, and 1e300 is too large for any integer type.
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Record r;
        r.level = 8;
        r.coins = 5;
        EXPECT_FALSE(engine::FromJsonText(text, r));
        EXPECT_EQ(r.level, 8);
        EXPECT_EQ(r.coins, 5);
    }
    Record r;
    // The largest values themselves are still accepted, so the range check must not be off by one.
    ASSERT_TRUE(engine::FromJsonText(R"({"level": 2147483647, "coins": 9223372036854775807})", r));
    EXPECT_EQ(r.level, 2147483647);
    EXPECT_EQ(r.coins, std::numeric_limits<int64_t>::max());
}

TEST(JsonRecord, ReadsBoolsWrittenAsNumbersAndWholeFloatsAsInts) {
    Record r;
    // 3.0 is taken because it has no fraction, while the 1.5 in the bad texts above is refused for
    // an int.
    ASSERT_TRUE(engine::FromJsonText(R"({"isKeyCollected": 1, "level": 3.0})", r));
    EXPECT_TRUE(r.isKeyCollected);
    EXPECT_EQ(r.level, 3);
}

TEST(JsonRecord, ATextCanBeReadAsAStringMap) {
    std::map<std::string, std::string> m;
    // Values that are not strings are turned into their JSON spelling, so 2 becomes "2" and true
    // becomes "true".
    ASSERT_TRUE(engine::JsonTextToStringMap(R"({"a": "x", "b": 2, "c": true})", m));
    EXPECT_EQ(m["a"], "x");
    EXPECT_EQ(m["b"], "2");
    EXPECT_EQ(m["c"], "true");
    m["keep"] = "me";
    // A text that is not an object, or does not parse, must leave the entries already in the map
    // alone.
    EXPECT_FALSE(engine::JsonTextToStringMap("[1]", m));
    EXPECT_FALSE(engine::JsonTextToStringMap("{", m));
    EXPECT_EQ(m["keep"], "me");
}

}  // namespace
