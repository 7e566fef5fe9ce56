// The game manager: level progression over the three tracks (set-up of a new record, build
// indices, advancing after a win, and the random loop's bag once every normal level has been
// reached), and the hub events of a level load.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/data/Profile.h"
#include "core/hub/EventBroker.h"
#include "core/match/DataLevelText.h"
#include "engine/scene/World.h"
#include "tests/core/match/RoadTestSupport.h"
#include "tests/support/LogCapture.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using testsupport::LogCapture;
using testsupport::LoggedText;

namespace {

using roadtest::QueueSource;

class GameManagerTest : public roadtest::RoadTest {
  protected:
    // A game manager that is not started (no level loads) over `scenes` scenes in the build.
    void MakeManager(int scenes, int levelStartIndex, int tutorialStartIndex, int bonusStartIndex,
                     int loopLevelMin) {
        engine::SceneManager::SetBuildList(
            std::vector<std::string>(static_cast<size_t>(scenes), "Scenes/None"));
        data = engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
        auto* object = engine::GameObject::Create("GameManager");
        object->SetActive(false);
        gm = object->AddComponent<GameManager>();
        gm->levelStartIndex = levelStartIndex;
        gm->tutorialStartIndex = tutorialStartIndex;
        gm->bonusStartIndex = bonusStartIndex;
        gm->loopLevelMin = loopLevelMin;
    }
    void Draw(std::vector<uint32_t> values) {
        auto source = std::make_unique<QueueSource>();
        for (uint32_t v : values)
            source->values.push_back(v);
        engine::Random::SetSource(std::move(source));
    }
};

TEST_F(GameManagerTest, FirstStartIsTutorialLevelOneAndItsWinLeadsToNormalLevelOne) {
    MakeManager(10, 4, 3, 1, 5);
    DataLevel record = gm->UpdateDataLevel(DataLevel{});
    EXPECT_EQ(record.levelType, LevelType::Tutorial);
    EXPECT_EQ(record.level, 1);
    EXPECT_EQ(record.levelCountToBonus, 5);
    EXPECT_EQ(record.bonusStepInterstitialIndex, 0);
    gm->DataLevel = record;
    EXPECT_EQ(gm->GetCurrentLevelBuildIndex(gm->DataLevel), 3);
    // Set up once: the store holds it.
    EXPECT_EQ(Stored().levelCountToBonus, 5);

    gm->IncreaseLevel();
    EXPECT_EQ(gm->DataLevel.levelType, LevelType::NormalLevel);
    EXPECT_EQ(gm->DataLevel.level, 1);
    EXPECT_EQ(gm->DataLevel.displayLevel, 2);
    EXPECT_EQ(gm->GetCurrentLevelBuildIndex(gm->DataLevel), 4);
    EXPECT_EQ(Stored().displayLevel, 2);
    EXPECT_EQ(ToString(gm->DataLevel),
              "level: 1, levelType: NormalLevel, levelCountToBonus: 5, bonusStepInterstitialIndex: 0, "
              "bonusLevelIndex: 0, displayLevel: 2, isKeyCollected: False");
}

TEST_F(GameManagerTest, ASetUpRecordIsNotChangedByStartUp) {
    MakeManager(10, 4, 3, 1, 5);
    DataLevel saved;
    saved.level = 4;
    saved.levelType = LevelType::NormalLevel;
    saved.levelCountToBonus = 2;
    saved.bonusStepInterstitialIndex = 0;
    saved.displayLevel = 9;
    DataLevel record = gm->UpdateDataLevel(saved);
    EXPECT_EQ(record.level, 4);
    EXPECT_EQ(record.levelCountToBonus, 2);
    EXPECT_EQ(record.displayLevel, 9);
    // A new record with a high displayed level goes to the normal track.
    DataLevel fresh;
    fresh.displayLevel = 3;
    EXPECT_EQ(gm->UpdateDataLevel(fresh).levelType, LevelType::NormalLevel);
}

TEST_F(GameManagerTest, ASavedNormalLevelPastTheLastLoadsTheLastWithALogLine) {
    MakeManager(10, 4, 3, 1, 5);
    LogCapture log;
    DataLevel saved;
    saved.level = 9;
    saved.levelType = LevelType::NormalLevel;
    saved.levelCountToBonus = 5;
    DataLevel record = gm->UpdateDataLevel(saved);
    EXPECT_EQ(record.level, 6);
    EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("past the last normal level"))).Times(1));
}

TEST_F(GameManagerTest, NegativeTutorialStartAdvancesANewPlayerToNormalLevelOne) {
    MakeManager(10, 4, -1, 1, 5);
    gm->DataLevel = gm->UpdateDataLevel(DataLevel{});
    EXPECT_EQ(gm->DataLevel.levelType, LevelType::Tutorial);
    EXPECT_EQ(gm->GetCurrentLevelBuildIndex(gm->DataLevel), 4);
    EXPECT_EQ(gm->DataLevel.levelType, LevelType::NormalLevel);
    EXPECT_EQ(gm->DataLevel.level, 1);
    EXPECT_EQ(gm->DataLevel.displayLevel, 2);
    EXPECT_EQ(Stored().displayLevel, 2);
}

// The bag: {draw index queued, current level, highest reached} → the next level.
struct BagCase {
    const char* name;
    int scenes;
    int current;
    int maxReached;
    uint32_t draw;
    int expected;
};

TEST_F(GameManagerTest, TheRandomLoopDrawsFromTheBag) {
    const BagCase cases[] = {
        // 6 normal levels, loop from 5: a win on 6 fills {5, 6}, takes 6 out, draws 5: level 6.
        {"six levels, win on the last", 10, 6, 6, 0, 6},
        // 30 normal levels: {5..29} after 30 is taken out; index 7 is 12, which gives 13.
        {"thirty levels, draw of 12", 34, 30, 30, 7, 13},
        // Not every level reached yet: the one after the highest reached, whatever is current.
        {"highest reached plus one", 10, 2, 4, 0, 5},
    };
    for (const BagCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetWorld();
        engine::PlayerPrefs::DeleteAll();
        MakeManager(c.scenes, 4, 3, 1, 5);
        data->SetMaxLevelReached(c.maxReached);
        gm->DataLevel.level = c.current;
        gm->DataLevel.levelType = LevelType::NormalLevel;
        Draw({c.draw});
        EXPECT_EQ(gm->GetNextNormalLevel(), c.expected);
    }
}

TEST_F(GameManagerTest, ABagValueOfTheLastLevelGivesTheLoopMinimumAndTheBagEmptiesBeforeRefilling) {
    MakeManager(10, 4, 3, 1, 5);
    data->SetMaxLevelReached(6);
    gm->DataLevel.level = 4;  // not in the bag's way
    Draw({1, 0});
    EXPECT_EQ(gm->GetNextNormalLevel(), 5);  // value 6: past the last, the minimum
    EXPECT_EQ(gm->listLevelRandom, std::vector<int>{5});
    EXPECT_EQ(gm->GetNextNormalLevel(), 6);  // the last value left
    EXPECT_TRUE(gm->listLevelRandom.empty());
}

TEST_F(GameManagerTest, BonusTrackIsReachedOnlyWithAStepOfZeroAndWrapsToItsFirstLevel) {
    MakeManager(10, 4, 3, 1, 5);
    gm->bonusStepInterstitial = {0, 3};
    gm->DataLevel = gm->UpdateDataLevel(DataLevel{});
    gm->DataLevel.levelType = LevelType::NormalLevel;
    gm->DataLevel.level = 2;
    data->SetMaxLevelReached(2);
    gm->IncreaseLevel();
    EXPECT_EQ(gm->DataLevel.levelType, LevelType::Bonus);
    EXPECT_EQ(gm->DataLevel.level, 1);
    EXPECT_EQ(gm->DataLevel.bonusLevelIndex, 1);
    EXPECT_EQ(gm->GetCurrentLevelBuildIndex(gm->DataLevel), 1);
    // The bonus win goes back to the normal track with the next step.
    gm->IncreaseLevel();
    EXPECT_EQ(gm->DataLevel.levelType, LevelType::NormalLevel);
    EXPECT_EQ(gm->DataLevel.levelCountToBonus, 3);
    EXPECT_EQ(gm->DataLevel.bonusStepInterstitialIndex, 1);
    EXPECT_EQ(gm->DataLevel.level, 3);

    // Bonus scenes 1 and 2 (build indices 1, 2) before the tutorial at 3: after bonus level 2
    // the bonus track starts again at 1, never at a build index.
    gm->DataLevel.levelCountToBonus = 0;
    gm->DataLevel.bonusLevelIndex = 2;
    gm->tutorialStartIndex = 3;
    gm->IncreaseLevel();
    EXPECT_EQ(gm->DataLevel.levelType, LevelType::Bonus);
    EXPECT_EQ(gm->DataLevel.level, 1);
    gm->bonusStartIndex = 2;
    gm->DataLevel.levelType = LevelType::NormalLevel;
    gm->DataLevel.levelCountToBonus = 0;
    gm->DataLevel.bonusLevelIndex = 1;
    gm->IncreaseLevel();
    EXPECT_EQ(gm->DataLevel.level, 1) << "bonus level 2 would be build index 3, the tutorial";
}

TEST_F(GameManagerTest, AnUnknownTrackIsAConfigurationError) {
    MakeManager(10, 4, 3, 1, 5);
    gm->DataLevel.levelType = static_cast<LevelType>(7);
    EXPECT_THROW(gm->GetCurrentLevelBuildIndex(gm->DataLevel), std::out_of_range);
    EXPECT_THROW(gm->IncreaseLevel(), std::out_of_range);
}

// The master scene with its first level in LOBBY.
class GameManagerLobbyTest : public roadtest::LobbyTest {};

TEST_F(GameManagerLobbyTest, LoadingALevelRaisesOnLoadNewLevelBeforeClearingTheLevelEvents) {
    EventBroker* hub = EventBroker::Instance();
    int loads = 0;
    int revives = 0;
    hub->OnLoadNewLevel.AddListener(gm, [&] { ++loads; });
    hub->OnReviveLevel.AddListener(gm, [&] { ++revives; });
    gm->LoadLevel();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(hub->OnLoadNewLevel.listenerCount(), 1) << "OnLoadNewLevel keeps its listeners";
    EXPECT_EQ(hub->OnReviveLevel.listenerCount(), 0);
    ASSERT_TRUE(WaitForLobby());
}

}  // namespace

// A saved record that points at no scene: {track, level, displayed level} as saved → as repaired.
struct RepairCase {
    const char* name;
    int levelType;
    int level;
    int displayLevel;
    LevelType expectedType;
    int expectedLevel;
    int expectedDisplay;
};

TEST_F(GameManagerTest, SavedRecordsOutsideTheirTrackAreRepairedAndLoad) {
    // 10 scenes: bonus levels at 1-2, the tutorial at 3, normal levels at 4-9.
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const RepairCase cases[] = {
        {"normal, negative", 2, -5, 7, LevelType::NormalLevel, 1, 7},
        {"normal, zero", 2, 0, 7, LevelType::NormalLevel, 1, 7},
        {"normal, past the last", 2, 99, 7, LevelType::NormalLevel, 6, 7},
        {"normal, largest int", 2, kMax, kMax, LevelType::NormalLevel, 6, kMax},
        {"normal, smallest int", 2, kMin, kMin, LevelType::NormalLevel, 1, 1},
        {"tutorial, past the last", 1, 5, 1, LevelType::Tutorial, 1, 1},
        {"tutorial, negative", 1, -1, 1, LevelType::Tutorial, 1, 1},
        {"bonus, past the last", 0, 3, 4, LevelType::Bonus, 2, 4},
        {"bonus, zero", 0, 0, 4, LevelType::Bonus, 1, 4},
        {"unknown track 99", 99, 3, 4, LevelType::NormalLevel, 1, 4},
        {"unknown track -1", -1, 3, 4, LevelType::NormalLevel, 1, 4},
        {"a valid record", 2, 4, 9, LevelType::NormalLevel, 4, 9},
    };
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(c.name);
        MakeManager(10, 4, 3, 1, 5);
        DataLevel saved;
        saved.levelType = static_cast<LevelType>(c.levelType);
        saved.level = c.level;
        saved.levelCountToBonus = 3;
        saved.displayLevel = c.displayLevel;
        data->SetDataLevel(saved);
        gm->DataLevel = gm->UpdateDataLevel(data->GetDataLevel());
        EXPECT_EQ(gm->DataLevel.levelType, c.expectedType);
        EXPECT_EQ(gm->DataLevel.level, c.expectedLevel);
        EXPECT_EQ(gm->DataLevel.displayLevel, c.expectedDisplay);
        // What is stored is what loads next time, and it names a scene of the build.
        EXPECT_EQ(Stored().level, c.expectedLevel);
        const int index = gm->GetCurrentLevelBuildIndex(gm->DataLevel);
        EXPECT_GE(index, 1);
        EXPECT_LT(index, 10);
        engine::GameObject::Destroy(gm->gameObject());
        engine::GameObject::Destroy(data->gameObject());
        engine::World::Get().Step();
    }
}

TEST_F(GameManagerTest, TheDisplayedLevelAndTheGoldStopAtTheLargestInt) {
    MakeManager(10, 4, 3, 1, 5);
    DataLevel saved;
    saved.levelType = LevelType::Tutorial;
    saved.level = 1;
    saved.levelCountToBonus = 3;
    saved.displayLevel = std::numeric_limits<int>::max();
    gm->DataLevel = gm->UpdateDataLevel(saved);
    gm->IncreaseLevel();
    EXPECT_EQ(gm->DataLevel.displayLevel, std::numeric_limits<int>::max());

    Profile profile;
    data->SetGold(std::numeric_limits<int>::max() - 10);
    profile.AddGold(100, "Win");
    EXPECT_EQ(data->GetGold(), std::numeric_limits<int>::max());
    data->SetKey(std::numeric_limits<int>::max());
    profile.AddKey(1, "Chest");
    EXPECT_EQ(data->GetKey(), std::numeric_limits<int>::max());
}
