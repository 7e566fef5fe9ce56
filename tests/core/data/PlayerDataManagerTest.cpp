/*
 * Pins down how progress, settings and owned items are kept under named preference keys, either by
 * calling the manager and looking at the raw store, or by planting raw values and asking the
 * manager. The fixture gives each test a fresh store and a new manager; Restart reopens the store
 * under another manager, which separates what was saved from what was only cached. Some tests go
 * through Profile, which finds the manager by itself instead of being handed it. Keys and JSON
 * texts are spelled out as literals, so a renamed key or a reordered member fails here before it
 * cuts players off from their saves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/data/DataLuckyWheel.h"
#include "core/data/DataTextureSkin.h"
#include "core/data/PlayerDataManager.h"
#include "core/data/Profile.h"
#include "core/helpers/Helper.h"
#include "engine/store/PlayerPrefs.h"
#include "tests/core/data/PlayerDataTestSupport.h"
#include "tests/support/LogCapture.h"

using ::testing::_;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::LogCapture;
using testsupport::LoggedAtLeast;
using testsupport::LoggedText;

namespace {

using engine::PlayerPrefs;
using playerdatatest::PlayerDataTest;

// Each getter runs against an untouched store. The lambdas turn bools, counts and emptiness into
// an int, so a single loop can compare them all.
TEST_F(PlayerDataTest, FreshStoreAnswersEveryDefault) {
    struct Case {
        const char* what;
        std::function<int()> read;
        int expected;
    };
    PlayerDataManager& m = *manager;
    // The answers that are not zero matter most: level 1 is the lowest maximum, SKIN 0 and COIN 7
    // are owned without ever being stored, the free spin and the three settings start on, and -1
    // stands for no nextbot and no last quest.
    const std::vector<Case> cases = {
        {"GetGold", [&] { return m.GetGold(); }, 0},
        {"GetKey", [&] { return m.GetKey(); }, 0},
        {"GetMaxLevelReached", [&] { return m.GetMaxLevelReached(); }, 1},
        {"GetUnlockSkin SKIN 0", [&] { return int(m.GetUnlockSkin(TypeEquipment::SKIN, 0)); }, 1},
        {"GetUnlockSkin SKIN 1", [&] { return int(m.GetUnlockSkin(TypeEquipment::SKIN, 1)); }, 0},
        {"GetUnlockSkin HAT 0", [&] { return int(m.GetUnlockSkin(TypeEquipment::HAT, 0)); }, 0},
        {"GetUnlockSkin PET 0", [&] { return int(m.GetUnlockSkin(TypeEquipment::PET, 0)); }, 0},
        {"GetUnlockSkin SKILL 0", [&] { return int(m.GetUnlockSkin(TypeEquipment::SKILL, 0)); }, 0},
        {"GetUnlockSkin COIN 7", [&] { return int(m.GetUnlockSkin(TypeEquipment::COIN, 7)); }, 1},
        {"GetIdEquipSkin HAT", [&] { return m.GetIdEquipSkin(TypeEquipment::HAT); }, 0},
        {"GetIdEquipSkin SKIN", [&] { return m.GetIdEquipSkin(TypeEquipment::SKIN); }, 0},
        {"GetIdEquipSkin PET", [&] { return m.GetIdEquipSkin(TypeEquipment::PET); }, 0},
        {"GetIdEquipSkin SKILL", [&] { return m.GetIdEquipSkin(TypeEquipment::SKILL); }, 0},
        {"GetNumberWatchVideoSkin", [&] { return m.GetNumberWatchVideoSkin(TypeEquipment::HAT, 4); }, 0},
        {"GetCurrentIndexRewardEndGame", [&] { return m.GetCurrentIndexRewardEndGame(); }, 0},
        {"GetProcessReceiveRewardEndGame", [&] { return m.GetProcessReceiveRewardEndGame(); }, 0},
        {"GetNumberWatchDailyVideo (no wheel asset)", [&] { return m.GetNumberWatchDailyVideo(); }, 0},
        {"GetFreeSpin", [&] { return int(m.GetFreeSpin()); }, 1},
        {"GetNumberWatchVideoSpin", [&] { return m.GetNumberWatchVideoSpin(); }, 0},
        {"GetTimeLoginSpinFreeWheel empty", [&] { return int(m.GetTimeLoginSpinFreeWheel().empty()); }, 1},
        {"GetTimeLoginSpinVideo empty", [&] { return int(m.GetTimeLoginSpinVideo().empty()); }, 1},
        {"GetSoundSetting", [&] { return int(m.GetSoundSetting()); }, 1},
        {"GetMusicSetting", [&] { return int(m.GetMusicSetting()); }, 1},
        {"GetVibrateSetting", [&] { return int(m.GetVibrateSetting()); }, 1},
        {"GetUsingCustomImage", [&] { return int(m.GetUsingCustomImage()); }, 0},
        {"GetEquipNextbot", [&] { return m.GetEquipNextbot(); }, -1},
        {"CheckUnlockNextbot 2", [&] { return int(m.CheckUnlockNextbot(2)); }, 0},
        {"GetLastQuest", [&] { return m.GetLastQuest(); }, -1},
        {"GetBonus Eye", [&] { return int(m.GetBonus("Eye")); }, 0},
        {"GetNumberPlay", [&] { return m.GetNumberPlay(); }, 0},
        {"GetLastLevelRoles size", [&] { return int(m.GetLastLevelRoles().size()); }, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.read(), c.expected) << c.what;

    DataLevel level = m.GetDataLevel();
    EXPECT_EQ(level.level, 1);
    EXPECT_EQ(level.levelType, LevelType::Tutorial);
    EXPECT_EQ(level.displayLevel, 1);
    Stats stats = m.GetStats();
    // Comparing the JSON texts covers each serialized member at once, and a mismatch prints both
    // records in full.
    EXPECT_EQ(engine::ToJsonText(stats), engine::ToJsonText(Stats{}));
    // Reading defaults writes nothing.
    EXPECT_EQ(PlayerPrefs::DumpJson(), "{}");
}

// Building a Profile is what writes here: with the manager alone, SKILL 0 reads as locked, as the
// defaults test shows. The objects are made just for what their constructor does to the store.
TEST_F(PlayerDataTest, ProfileOwnsAndEquipsSkillZeroOnAFreshInstall) {
    Profile profile;
    EXPECT_TRUE(manager->GetUnlockSkin(TypeEquipment::SKILL, 0));
    // The fallback -5 would come back if the key were missing, so a 1 proves that the ownership
    // was really stored.
    EXPECT_EQ(PlayerPrefs::GetInt("DataTypeSkinSKILL0", -5), 1);
    // Never written before: reads 0, so the profile leaves it.
    EXPECT_EQ(manager->GetIdEquipSkin(TypeEquipment::SKILL), 0);

    // A stored "none" is turned into skill 0; another equipped skill stays.
    manager->SetIdEquipSkin(TypeEquipment::SKILL, -1);
    // The constructor looks at the equipped skill each time, so the stored -1 is corrected by a
    // profile built after it was written, not by the one that already exists.
    Profile again;
    EXPECT_EQ(manager->GetIdEquipSkin(TypeEquipment::SKILL), 0);
    manager->SetIdEquipSkin(TypeEquipment::SKILL, 2);
    Profile third;
    EXPECT_EQ(manager->GetIdEquipSkin(TypeEquipment::SKILL), 2);
}

// Member order and number format are part of the saved form. Enums are stored as numbers: the new
// record's Tutorial type appears as 1.
TEST_F(PlayerDataTest, NewRecordsHaveTheirExactJsonTexts) {
    manager->SetDataLevel(DataLevel{});
    EXPECT_EQ(PlayerPrefs::GetString("DataLevel"),
              R"({"level":1,"levelType":1,"levelCountToBonus":-1,"bonusStepInterstitialIndex":-1,)"
              R"("bonusLevelIndex":0,"displayLevel":1,"isKeyCollected":false})");
    manager->SetStats(Stats{});
    EXPECT_EQ(PlayerPrefs::GetString("Stats"), R"({"speed":0,"atkSpeed":0,"damage":0,"hp":0,"armor":0})");

    // Stats.Save goes through the manager; every member keeps its place.
    Stats stats;
    // Five different values, so two members swapped in the text cannot go unnoticed.
    stats.speed = 1;
    stats.atkSpeed = 2;
    stats.damage = 3;
    stats.hp = 4;
    stats.armor = 5;
    stats.Save();
    EXPECT_EQ(PlayerPrefs::GetString("Stats"), R"({"speed":1,"atkSpeed":2,"damage":3,"hp":4,"armor":5})");
}

// None of the values set here equals its default, so a member lost on the way to the store or back
// shows up as a difference.
TEST_F(PlayerDataTest, RecordsWrittenInOneRunAreReadInTheNext) {
    DataLevel level;
    level.level = 7;
    level.levelType = LevelType::NormalLevel;
    level.levelCountToBonus = 2;
    level.bonusStepInterstitialIndex = 1;
    level.bonusLevelIndex = 3;
    level.displayLevel = 12;
    level.isKeyCollected = true;
    manager->SetDataLevel(level);
    Stats stats;
    stats.hp = 3;
    stats.armor = 1;
    manager->SetStats(stats);

    // The manager caches the level record, so without the restart the reads below could be
    // answered from memory and would prove nothing about the store.
    Restart();
    DataLevel read = manager->GetDataLevel();
    EXPECT_EQ(engine::ToJsonText(read), engine::ToJsonText(level));
    EXPECT_EQ(engine::ToJsonText(manager->GetStats()), engine::ToJsonText(stats));
    // The maximum comes from level, 7, and not from displayLevel, 12. It was raised as a side
    // effect of storing a NormalLevel record.
    EXPECT_EQ(manager->GetMaxLevelReached(), 7);
}

// SetDataLevel also maintains the highest level reached. Rows depend on the ones before them: the
// maximum runs 1, 1, 5, 5, 5, 5, 6, so reordering them changes the expected numbers.
TEST_F(PlayerDataTest, MaxLevelReachedRisesOnlyWithNormalTrackRecords) {
    struct Case {
        LevelType type;
        int level;
        int expectedMax;
    };
    // Applied in order to one store.
    const std::vector<Case> cases = {
        {LevelType::Tutorial, 9, 1},     // tutorial track: unchanged
        {LevelType::Bonus, 12, 1},       // bonus track: unchanged
        {LevelType::NormalLevel, 5, 5},  // raised
        {LevelType::NormalLevel, 3, 5},  // a lower level never lowers it
        {LevelType::NormalLevel, 5, 5}, {LevelType::Bonus, 40, 5}, {LevelType::NormalLevel, 6, 6},
    };
    for (const Case& c : cases) {
        DataLevel record;
        record.levelType = c.type;
        record.level = c.level;
        manager->SetDataLevel(record);
        EXPECT_EQ(manager->GetMaxLevelReached(), c.expectedMax) << int(c.type) << " level " << c.level;
    }
    // The direct setter keeps the same rule: 2 is below the stored 6 and is ignored.
    manager->SetMaxLevelReached(2);
    EXPECT_EQ(manager->GetMaxLevelReached(), 6);
}

TEST_F(PlayerDataTest, TheLevelRecordIsCachedOnceReadOrWritten) {
    // The text has to be planted before the first read, because that read fills the cache. Its
    // levelType 2 is NormalLevel.
    PlayerPrefs::SetString("DataLevel", R"({"level":4,"levelType":2,"displayLevel":9})");
    DataLevel first = manager->GetDataLevel();
    EXPECT_EQ(first.level, 4);
    EXPECT_EQ(first.levelType, LevelType::NormalLevel);
    EXPECT_EQ(first.displayLevel, 9);
    // Members the text lacks keep a new record's values.
    EXPECT_EQ(first.levelCountToBonus, -1);

    // The store changing underneath is not seen: the record is cached.
    PlayerPrefs::SetString("DataLevel", R"({"level":8})");
    // The store now says 8, yet the answer is still the 4 read earlier. Code that changes this key
    // directly is not noticed by a running manager.
    EXPECT_EQ(manager->GetDataLevel().level, 4);

    // An empty text is a new record, and it is cached too.
    Restart();
    PlayerPrefs::SetString("DataLevel", "");
    EXPECT_EQ(manager->GetDataLevel().level, 1);
    PlayerPrefs::SetString("DataLevel", R"({"level":8})");
    EXPECT_EQ(manager->GetDataLevel().level, 1);
}

// The parameter is the stored text. Each value runs as a test of its own with its own store, so
// one bad text cannot affect the next.
class UnreadableRecordTest : public PlayerDataTest, public ::testing::WithParamInterface<std::string> {};

// A text that cannot be read must cost the player nothing further: defaults are returned, the
// problem is logged, and the stored text stays until a new record is written.
TEST_P(UnreadableRecordTest, GivesNewRecordsLogsAndKeepsTheStoredText) {
    const std::string text = GetParam();
    std::string error;
    // What --prefs-set does with the argument.
    ASSERT_TRUE(PlayerPrefs::ApplySetArgument("DataLevel=str:" + text, error)) << error;
    // The str: prefix stores the value as text, so even 42 arrives as a string and reaches the
    // JSON reading instead of becoming a number preference.
    ASSERT_TRUE(PlayerPrefs::ApplySetArgument("Stats=str:" + text, error)) << error;

    // Capturing starts after the texts are planted, so the counts below cover the reads alone.
    LogCapture log;
    DataLevel level = manager->GetDataLevel();
    EXPECT_EQ(engine::ToJsonText(level), engine::ToJsonText(DataLevel{}));
    // Exactly one matching line for the one read so far. A second GetDataLevel before this check
    // could add another, since the failed read is not cached.
    EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("saved level record is not readable"))).Times(1));
    Stats stats = manager->GetStats();
    EXPECT_EQ(engine::ToJsonText(stats), engine::ToJsonText(Stats{}));
    EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("saved stats are not readable"))).Times(1));

    // Not cached: a fresh record on every read, until a record is written.
    PlayerPrefs::SetString("DataLevel", R"({"level":3})");
    EXPECT_EQ(manager->GetDataLevel().level, 3);
    // Reading never rewrote the stored text.
    EXPECT_EQ(PlayerPrefs::GetString("Stats"), text);
}

// Three kinds of failure: broken syntax, valid JSON that is not an object, and an object with
// members of the wrong type. The last text serves both records, with level wrong for the level
// record and hp wrong for the stats.
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableRecordTest,
                         ::testing::Values("{not json", "null", "[1,2]", "42",
                                           R"({"level":"three","hp":[1]})"));

// Two reads in a row give the default without touching the text; the write then ends that state,
// and the next read returns the stored displayLevel 2.
TEST_F(PlayerDataTest, AnUnreadableLevelRecordReadsFreshUntilOneIsWritten) {
    PlayerPrefs::SetString("DataLevel", "{not json");
    EXPECT_EQ(manager->GetDataLevel().displayLevel, 1);
    EXPECT_EQ(manager->GetDataLevel().displayLevel, 1);
    EXPECT_EQ(PlayerPrefs::GetString("DataLevel"), "{not json");

    DataLevel record;
    record.displayLevel = 2;
    manager->SetDataLevel(record);
    EXPECT_EQ(manager->GetDataLevel().displayLevel, 2);
}

// Blank is treated as nothing saved, not as damage. Whitespace alone counts as blank too, so
// spaces, tabs and line breaks must be ruled out before the text is judged unreadable.
TEST_F(PlayerDataTest, BlankStatsAreNewStatsWithoutALogLine) {
    LogCapture log;
    for (const char* blank : {"", " ", "\t\n  "}) {
        PlayerPrefs::SetString("Stats", blank);
        EXPECT_EQ(engine::ToJsonText(manager->GetStats()), engine::ToJsonText(Stats{}));
    }
    EXPECT_THAT(log.lines(), Not(Contains(LoggedText(HasSubstr("not readable")))));
}

// The kind's name and the id follow the prefix with no separator: SKIN with id 3 gives
// DataTypeSkinSKIN3, and the video count of SKILL 2 is kept under DataNumberWatchVideoSKILL2.
// Existing saves depend on these exact names.
TEST_F(PlayerDataTest, ItemAndCounterKeysAreBuiltFromPrefixKindAndId) {
    manager->SetUnlockSkin(TypeEquipment::SKIN, 3);
    manager->SetUnlockSkin(TypeEquipment::HAT, 11);
    manager->SetIdEquipSkin(TypeEquipment::PET, -1);
    manager->SetIdEquipSkin(TypeEquipment::HAT, 4);
    manager->SetNumberWatchVideoSkin(TypeEquipment::SKILL, 2, 3);
    manager->SetUnlockNextbot(4);
    manager->SetBonus("Eye");
    manager->SaveLastQuest(6);

    EXPECT_EQ(PlayerPrefs::GetInt("DataTypeSkinSKIN3"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("DataTypeSkinHAT11"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("DataEquipSkinPET", 9), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("DataEquipSkinHAT"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("DataNumberWatchVideoSKILL2"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Nextbot4"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("bonus_Eye"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("OldQuest"), 6);

    EXPECT_TRUE(manager->GetUnlockSkin(TypeEquipment::SKIN, 3));
    EXPECT_FALSE(manager->GetUnlockSkin(TypeEquipment::PET, 3));  // kinds do not share keys
    EXPECT_EQ(manager->GetIdEquipSkin(TypeEquipment::PET), -1);
    EXPECT_EQ(manager->GetNumberWatchVideoSkin(TypeEquipment::SKILL, 2), 3);
    EXPECT_TRUE(manager->CheckUnlockNextbot(4));
    EXPECT_TRUE(manager->GetBonus("Eye"));
    EXPECT_FALSE(manager->GetBonus("Magazine"));
    // Clearing stores -1 and keeps the key: if the key were deleted, the raw read below would
    // return its fallback, 9.
    manager->ClearLastQuest();
    EXPECT_EQ(manager->GetLastQuest(), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("OldQuest", 9), -1);
}

TEST_F(PlayerDataTest, FlagsStoreOneOrZeroAndReadByTheirRule) {
    manager->SetSoundSetting(false);
    manager->SetMusicSetting(false);
    manager->SetVibrateSetting(false);
    manager->SetFreeSpin(false);
    // The fallback 9 tells a stored 0 from a missing key. Three of these settings read as on when
    // nothing is stored, so switching one off has to leave a real 0 behind.
    EXPECT_EQ(PlayerPrefs::GetInt("SoundSetting", 9), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("MusicSetting", 9), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("VibrateSetting", 9), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("FreeSpin", 9), 0);
    EXPECT_FALSE(manager->GetSoundSetting() || manager->GetMusicSetting() || manager->GetVibrateSetting() ||
                 manager->GetFreeSpin());

    manager->SetUsingCustomImage();
    EXPECT_EQ(PlayerPrefs::GetInt("CustomSprite"), 1);
    EXPECT_TRUE(manager->GetUsingCustomImage());
    manager->UnsetUsingCustomImage();
    EXPECT_EQ(PlayerPrefs::GetInt("CustomSprite", 9), 0);

    // Settings are on only at exactly 1; the free spin at anything above 0.
    PlayerPrefs::SetInt("SoundSetting", 2);
    PlayerPrefs::SetInt("FreeSpin", 2);
    // Values the setters do not write show where each rule draws its line. A nextbot counts as
    // unlocked at 5, a bonus of 2 does not count, and an item is owned even at -1, so item
    // ownership is not a test for a positive number.
    PlayerPrefs::SetInt("Nextbot1", 5);
    PlayerPrefs::SetInt("bonus_Eye", 2);
    PlayerPrefs::SetInt("DataTypeSkinHAT1", -1);
    EXPECT_FALSE(manager->GetSoundSetting());
    EXPECT_TRUE(manager->GetFreeSpin());
    EXPECT_TRUE(manager->CheckUnlockNextbot(1));
    EXPECT_FALSE(manager->GetBonus("Eye"));
    EXPECT_TRUE(manager->GetUnlockSkin(TypeEquipment::HAT, 1));
}

TEST_F(PlayerDataTest, EquippingWithoutAPlayerStoresTheIdQuietly) {
    LogCapture log;
    for (TypeEquipment type :
         {TypeEquipment::HAT, TypeEquipment::SKIN, TypeEquipment::PET, TypeEquipment::SKILL})
        manager->SetIdEquipSkin(type, 5);
    for (TypeEquipment type :
         {TypeEquipment::HAT, TypeEquipment::SKIN, TypeEquipment::PET, TypeEquipment::SKILL})
        EXPECT_EQ(manager->GetIdEquipSkin(type), 5) << ToString(type);
    // A warning or anything more severe fails the test, so equipping may not report the absent
    // player as a problem.
    EXPECT_THAT(log.lines(), Not(Contains(LoggedAtLeast(engine::LogLevel::Warning, _))));
}

// Amounts are signed, so spending uses the same calls as earning. Gold notifies in both
// directions, while keys notify just when the amount added is exactly 1.
TEST_F(PlayerDataTest, AddGoldAlwaysNotifiesAndAddKeyOnlyForASingleKey) {
    Profile profile;
    std::vector<TypeItem> calls;
    // The listener records the items it is told about. It refers to the local vector, so it must
    // not be called after the test body ends.
    manager->actionUITop = [&](TypeItem item) { calls.push_back(item); };

    profile.AddGold(100, "end_game");
    profile.AddGold(-30, "shop");
    EXPECT_EQ(profile.GetGold(), 70);
    EXPECT_EQ(PlayerPrefs::GetInt("GOLD"), 70);
    EXPECT_EQ(calls, (std::vector<TypeItem>{TypeItem::Coin, TypeItem::Coin}));

    calls.clear();
    struct Case {
        int amount;
        int keysAfter;
        bool notifies;
    };
    // The cases share one balance, which runs 3, 2, 3, 3, 0. The amount passed decides about the
    // notice, not the change itself: +3 and -1 change the balance silently.
    for (const Case& c :
         std::vector<Case>{{3, 3, false}, {-1, 2, false}, {1, 3, true}, {0, 3, false}, {-3, 0, false}}) {
        size_t before = calls.size();
        profile.AddKey(c.amount, "chest");
        EXPECT_EQ(profile.GetKey(), c.keysAfter) << c.amount;
        EXPECT_EQ(calls.size() - before, c.notifies ? 1u : 0u) << c.amount;
    }
    EXPECT_EQ(calls, std::vector<TypeItem>{TypeItem::Key});

    // No listener: nothing to call, the amounts still change.
    manager->actionUITop = nullptr;
    // The gold continues from 70 to 75, and the key count from 0 to 1. Adding one key would
    // normally notify, so this covers both paths that must cope without a listener.
    profile.AddGold(5, "side_quest");
    profile.AddKey(1, "key");
    EXPECT_EQ(profile.GetGold(), 75);
    EXPECT_EQ(profile.GetKey(), 1);
}

TEST_F(PlayerDataTest, BotSkinsAreDealtFromABagThatRefillsWhenEmptyOrCleared) {
    DataTextureSkin skins;
    // The bag deals indexes into this list, so four empty textures are enough: 0 to 3.
    skins.skinTextures.resize(4);
    std::multiset<int> dealt;
    for (int i = 0; i < 4; ++i)
        dealt.insert(manager->GetIdSkinOtherPlayer(skins));
    EXPECT_EQ(dealt, (std::multiset<int>{0, 1, 2, 3}));
    // Empty: refilled for the next round.
    std::multiset<int> second;
    for (int i = 0; i < 4; ++i)
        second.insert(manager->GetIdSkinOtherPlayer(skins));
    EXPECT_EQ(second, (std::multiset<int>{0, 1, 2, 3}));

    // Clearing mid-round starts a fresh bag: four more deals cover all four again.
    manager->GetIdSkinOtherPlayer(skins);
    // One index is already gone, leaving three. Without the clearing, four deals would take those
    // three and then one from a refilled bag, which could repeat an index.
    manager->ClearListIdSkin();
    std::multiset<int> third;
    for (int i = 0; i < 4; ++i)
        third.insert(manager->GetIdSkinOtherPlayer(skins));
    EXPECT_EQ(third, (std::multiset<int>{0, 1, 2, 3}));

    DataTextureSkin none;
    LogCapture log;
    // With nothing to deal the answer is still 0, although the list has no entry 0. A caller has
    // to check the list before using the index.
    EXPECT_EQ(manager->GetIdSkinOtherPlayer(none), 0);
    EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("no skin textures"))).Times(1));
}

TEST_F(PlayerDataTest, BotNamesComeFromAFixedTableOf154DistinctNamesDealtOnceEach) {
    const auto& table = PlayerDataManager::DisplayNames();
    ASSERT_EQ(table.size(), 154u);
    // A set drops repeats, so an equal size means that no name occurs twice in the table.
    EXPECT_EQ(std::set<std::string>(table.begin(), table.end()).size(), 154u);
    std::set<std::string> dealt;
    for (int i = 0; i < 154; ++i)
        dealt.insert(manager->GetName());
    EXPECT_EQ(dealt.size(), 154u);
    // Dealing must not use up the table itself. The 155th request below finds all names dealt and
    // still gets one from it.
    EXPECT_EQ(table.size(), 154u);
    EXPECT_TRUE(std::set<std::string>(table.begin(), table.end()).count(manager->GetName()));
}

TEST_F(PlayerDataTest, DailyVideoAllowanceDefaultsToTheWheelAsset) {
    DataLuckyWheel* wheel = engine::Assets::Load<DataLuckyWheel>("Data/DataLuckyWheel");
    ASSERT_NE(wheel, nullptr);
    // The wheel is assigned by hand; without one the allowance reads 0, as in the defaults test.
    // The check that NumberSpinDaily is above 0 keeps the two situations distinguishable.
    manager->DataLuckyWheel = wheel;
    EXPECT_EQ(manager->GetNumberWatchDailyVideo(), wheel->NumberSpinDaily);
    EXPECT_GT(wheel->NumberSpinDaily, 0);
    // A stored 0 wins over the asset. The asset's number applies just while nothing is stored,
    // otherwise a used-up allowance would jump back to full.
    manager->SetNumberWatchDailyVideo(0);
    EXPECT_EQ(manager->GetNumberWatchDailyVideo(), 0);
}

// Roles are joined as their numeric values, so NextBot, Sword and Daddy become 0, 3 and 24. The
// getter returns an empty list even while that text is stored.
TEST_F(PlayerDataTest, LastLevelRolesAreWrittenAsValuesAndReadAsNothing) {
    manager->SetLastLevelRoles({Role::NextBot, Role::Sword, Role::Daddy});
    EXPECT_EQ(PlayerPrefs::GetString("LastLevelRoles"), "0,3,24");
    EXPECT_TRUE(manager->GetLastLevelRoles().empty());
    manager->SetNumberPlay(4);
    EXPECT_EQ(Profile().GetNumberPlay(), 4);
}

TEST_F(PlayerDataTest, InstanceIsTheFirstLiveManagerAndADuplicateTakesOver) {
    EXPECT_EQ(PlayerDataManager::Instance(), manager);
    // Adding a second manager does not move Instance while the first one lives.
    auto* second = engine::GameObject::Create("Second")->AddComponent<PlayerDataManager>();
    EXPECT_EQ(PlayerDataManager::Instance(), manager);
    // The step lets the destruction take effect. From here on the fixture's manager pointer must
    // not be used.
    engine::Object::Destroy(manager->gameObject());
    Step();
    EXPECT_EQ(PlayerDataManager::Instance(), second);
    engine::Object::Destroy(second->gameObject());
    Step();
    EXPECT_EQ(PlayerDataManager::Instance(), nullptr);
    // Without a manager the profile answers nothing and stores nothing.
    Profile profile;
    profile.AddGold(10, "end_game");
    EXPECT_EQ(profile.GetGold(), 0);
    // A gold of 0 alone could also hide a stored amount, so the key itself is checked.
    EXPECT_FALSE(PlayerPrefs::HasKey("GOLD"));
}

}  // namespace
