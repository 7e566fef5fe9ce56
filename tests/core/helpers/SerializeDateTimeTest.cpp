#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/data/TypeEquipment.h"
#include "core/helpers/CharacterAction.h"
#include "core/helpers/CharacterAnimatorHashedKey.h"
#include "core/helpers/CrashSink.h"
#include "core/helpers/Logger.h"
#include "core/helpers/SerializeDateTime.h"
#include "engine/base/Hash.h"
#include "engine/base/Reflect.h"

namespace {

TEST(CharacterAnimatorHashedKey, EachActionKeysTheParameterOfItsOwnName) {
    const char* names[] = {"Attack",
                           "Tremble",
                           "Victory",
                           "Run",
                           "Idle",
                           "Die",
                           "Action",
                           "Skill",
                           "Taunt",
                           "TauntOption",
                           "Jumping",
                           "Jump",
                           "IsTauntAfterAttack",
                           "RandomValue",
                           "Cry"};
    for (int i = 0; i < 15; ++i) {
        auto action = static_cast<CharacterAction>(i);
        EXPECT_EQ(ToString(action), names[i]);
        int key = CharacterAnimatorHashedKey::ToAnimatorHashedKey(action);
        EXPECT_EQ(key, engine::StringToHash(names[i])) << names[i];
        EXPECT_EQ(CharacterAnimatorHashedKey::ToAnimatorHashedKey(action), key);
    }
    EXPECT_NE(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Jump),
              CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Jumping));
}

TEST(TypeEquipment, ValueNamesAreTheSavedKeyParts) {
    EXPECT_EQ(ToString(TypeEquipment::HAT), "HAT");
    EXPECT_EQ(ToString(TypeEquipment::SKIN), "SKIN");
    EXPECT_EQ(ToString(TypeEquipment::PET), "PET");
    EXPECT_EQ(ToString(TypeEquipment::SKILL), "SKILL");
    EXPECT_EQ(ToString(TypeEquipment::COIN), "COIN");
    EXPECT_EQ(static_cast<int>(TypeEquipment::COIN), 4);
}

TEST(SerializeDateTime, SavedTextHasTheFieldsInOrderAndReadsBack) {
    engine::DateTime t;
    t.year = 2026;
    t.month = 3;
    t.day = 9;
    t.hour = 7;
    t.minute = 4;
    t.second = 5;
    SerializeDateTime record(t);
    EXPECT_EQ(record.ToString(), R"({"day":9,"month":3,"year":2026,"second":5,"minute":4,"hour":7})");

    SerializeDateTime back;
    ASSERT_TRUE(engine::FromJsonText(record.ToString(), back));
    EXPECT_EQ(back.ToDatetime(), t);
    EXPECT_EQ(back.ToDatetime().dayOfWeek, 1);  // a Monday
}

TEST(SerializeDateTime, DamagedRecordGivesATimeLongPast) {
    SerializeDateTime damaged;
    ASSERT_TRUE(
        engine::FromJsonText(R"({"day":31,"month":2,"year":2026,"second":0,"minute":0,"hour":0})", damaged));
    EXPECT_FALSE(damaged.IsValid());
    EXPECT_EQ(damaged.ToDatetime().ToLocalSeconds(), 0);
    SerializeDateTime late;
    late.hour = 24;
    EXPECT_EQ(late.ToDatetime().ToLocalSeconds(), 0);
}

class LoggerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CrashSink::Set([this](std::string_view m) { lines.emplace_back(m); },
                       [this](std::string_view e) { errors.emplace_back(e); });
    }
    void TearDown() override { CrashSink::Reset(); }
    std::vector<std::string> lines, errors;
};

TEST_F(LoggerTest, MessagesAndErrorsGoToTheCrashSinkAndWarningsAreDropped) {
    Logger::Log("spawn point not on the mesh");
    Logger::LogWarning("ignored");
    Logger::LogError(std::runtime_error("no weapon spawner left"));
    EXPECT_EQ(lines, std::vector<std::string>{"spawn point not on the mesh"});
    EXPECT_EQ(errors, std::vector<std::string>{"no weapon spawner left"});
}

}  // namespace
