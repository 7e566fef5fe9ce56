// The side quests in a real match on the first office level (stepped clock, fresh data
// folder): the quest comes from the master scene's quest list, the computers are the level's
// own quest objects and they break through the weapons' prop-breaking step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "core/data/Profile.h"
#include "core/fsm/CurrentGameState.h"
#include "core/hub/EventBroker.h"
#include "engine/physics/Physics.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/scenarios/OfficeMatchSupport.h"
#include "tests/support/StepUntil.h"
#include "weapons/HitSteps.h"
#include "world/BabyFindQuest.h"
#include "world/Collectible.h"
#include "world/Collector.h"
#include "world/DestroyPCQuest.h"
#include "world/DestroyPlantQuest.h"
#include "world/DestroyToiletQuest.h"
#include "world/FindQuest.h"
#include "world/KillQuest.h"
#include "world/LetterData.h"
#include "world/LetterQuest.h"
#include "world/LetterSpawner.h"
#include "world/QuestTarget.h"
#include "world/SaveBabyQuest.h"
#include "world/SideQuestManager.h"
#include "world/TerroistQuest.h"
#include "world/WorldAPI.h"

namespace {

// StartWith brings the match to the frame on which the wanted quest becomes active. The tests then
// drive it through prop breaks, broker events, kill signals or the stepped clock, and read back
// its text, the level's result and the saved counters. Quest indices are positions in the
// manager's quest list.
class SideQuestMatchTest : public coretest::OfficeMatchTestBase {
  protected:
    // Office1 shown as displayed level `display`, with the remembered quest and the win counters.
    std::function<void()> beforeInit;
    // An oldQuest of -1 stands for no remembered quest, so the displayed level decides which one
    // starts. The value in wins is stored under the given counter key before the level opens; in
    // the timed quests it changes the clock.
    void StartWith(int display, int oldQuest, const char* counter, int wins) {
        // The saved level data, the remembered quest and the counter are all written before
        // OpenOffice, so the game finds them in place when it loads.
        engine::PlayerPrefs::SetString("DataLevel", R"({"level":1,"levelType":2,"levelCountToBonus":5,)"
                                                    R"("bonusStepInterstitialIndex":0,"bonusLevelIndex":0,)"
                                                    R"("displayLevel":)" +
                                                        std::to_string(display) +
                                                        R"(,"isKeyCollected":false})");
        engine::PlayerPrefs::SetInt("OldQuest", oldQuest);
        engine::PlayerPrefs::SetInt(counter, wins);
        OpenOffice();
        if (HasFatalFailure()) return;
        // The role is forced before the level starts, so the player begins as the pistol whatever
        // the level would have chosen.
        Level()->isForcePlayerRole = true;
        Level()->playerRole = Role::Pistol;
        gm->StartCurrentLevel();
        // Stops on the frame the level's quest starts.
        ASSERT_NE(SideQuestManager::Instance(), nullptr);
        auto* quests = SideQuestManager::Instance();
        // A remembered quest goes first: 7 expects quest 7 on any level. With -1, displayed level
        // 5 expects quest 2 and the other levels used here expect quest 3.
        const int expected = oldQuest >= 0 ? oldQuest : display == 5 ? 2 : 3;
        // Runs after the match is started but before any of the frames below are stepped. A test
        // can change a quest's settings here, such as plantCount, before the quest reads them on
        // becoming active.
        if (beforeInit) beforeInit();
        // Stepping ends on the first active frame, so the tests still see the opening text and a
        // full clock. The limit of 600 frames turns a quest that never starts into a failure
        // instead of an endless loop.
        for (int i = 0;
             i < 600 && !quests->quests.at(static_cast<size_t>(expected))->gameObject()->activeSelf(); ++i)
            Step();
        ASSERT_TRUE(quests->quests.at(static_cast<size_t>(expected))->gameObject()->activeSelf());
    }
    // A quest of another type gives null, which is why the tests assert the result before using
    // it. An index outside the list throws from at().
    template <class Q>
    Q* Quest(int index) {
        auto& list = SideQuestManager::Instance()->quests;
        return dynamic_cast<Q*>(list.at(static_cast<size_t>(index)).get());
    }
    // Collects props by the quest name written on their mark, so a test can pick its own quest's
    // objects or another quest's.
    std::vector<engine::GameObject*> Marked(const std::string& quest) {
        std::vector<engine::GameObject*> out;
        for (QuestTarget* mark : engine::FindObjectsOfType<QuestTarget>())
            if (mark->quest == quest) out.push_back(mark->gameObject());
        return out;
    }
    // Uses the prop's own position as the point of impact, with no shooter and no ray, so the
    // quest tests do not depend on aim.
    void Break(engine::GameObject* prop) { HitSteps::BreakProp(prop, prop->transform()->position()); }
    // A snapshot of the living bots at the time of the call. Ask again after time has passed or
    // bots have died; the pointers still belong to the level.
    std::vector<Character*> Bots() {
        std::vector<Character*> out;
        for (auto& c : Level()->Characters())
            if (c && !c->IsPlayer() && c->IsAlive()) out.push_back(c.get());
        return out;
    }
    // A key that was never written reads as 0, the same as no wins.
    int Counter(const char* key) { return engine::PlayerPrefs::GetInt(key, 0); }
};

// With bots alive and the 40 seconds not yet over, breaking the computer is not enough: the quest
// changes to its kill-all stage, and the level is won when the last bot falls. The win counter
// must go up by exactly one.
TEST_F(SideQuestMatchTest, FirstComputerWithEnemiesAliveAsksForTheKillAllAndWinsOnceOnTheLastDeath) {
    StartWith(3, -1, "DestroyPC", 0);
    auto* quest = Quest<DestroyPCQuest>(3);
    ASSERT_NE(quest, nullptr);
    ASSERT_TRUE(quest->gameObject()->activeInHierarchy());
    EXPECT_EQ(quest->missionCharacter->text(), DestroyPCQuest::InitText);
    // No earlier win: no clock and no bar.
    EXPECT_FALSE(quest->IsCountDown);
    EXPECT_FALSE(quest->countdownTxt->gameObject()->activeSelf());
    EXPECT_FALSE(quest->countdownImage->gameObject()->activeSelf());

    // Other quests' objects win nothing.
    for (engine::GameObject* other : Marked("DestroyToiletQuest"))
        Break(other);
    for (engine::GameObject* other : Marked("DestroyPlantQuest"))
        Break(other);
    EXPECT_EQ(Level()->Result, LevelResult::NotDecided);

    auto computers = Marked("DestroyPCQuest");
    // Two computers are needed: one to start the kill-all stage and one to show that a second
    // break adds nothing.
    ASSERT_GE(computers.size(), 2u);
    ASSERT_FALSE(Bots().empty());
    Break(computers[0]);
    EXPECT_TRUE(quest->isKillAllMode);
    EXPECT_EQ(quest->missionCharacter->text(), DestroyPCQuest::DestroyedText);
    // The "destroyed" text stands for about a second before the kill-all text replaces it, so the
    // wait goes just past that.
    StepSeconds(1.1);
    EXPECT_EQ(quest->missionCharacter->text(), DestroyPCQuest::KillAllText);
    EXPECT_EQ(Level()->Result, LevelResult::NotDecided);

    // A second computer changes nothing; the win comes with the last bot's death.
    Break(computers[1]);
    // The bots are listed again because more than a second of play has passed since they were
    // checked.
    std::vector<Character*> bots = Bots();
    // Stops one short: with three bots it kills numbers 0 and 1 and leaves 2 alive. They die
    // without a killer, so the win depends on the deaths and not on who caused them.
    for (size_t i = 0; i + 1 < bots.size(); ++i)
        bots[i]->Die(nullptr);
    EXPECT_EQ(Level()->Result, LevelResult::NotDecided);
    bots.back()->Die(nullptr);
    EXPECT_EQ(Level()->Result, LevelResult::Win);
    EXPECT_EQ(Counter("DestroyPC"), 1);
    // A finished quest must not be remembered, or it would be chosen again for the next level.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("OldQuest", -1), -1);
}

// The counterpart of the quick break: once 40 seconds have passed, the computer alone wins the
// level, even with bots about.
TEST_F(SideQuestMatchTest, ComputerBrokenAfter40SecondsWinsAtOnceAndOnlyOnceAfterASkip) {
    StartWith(3, -1, "DestroyPC", 0);
    auto* quest = Quest<DestroyPCQuest>(3);
    ASSERT_NE(quest, nullptr);
    // The bots may not end the match first (a monster's capture ends it whatever the player's
    // protection).
    Level()->Player()->CanDie = false;
    for (Character* bot : Bots())
        bot->CanKill = false;
    StepSeconds(45);
    // Living bots are required here. Without them the win could come from there being nobody left
    // to kill and would prove nothing about the elapsed time.
    ASSERT_FALSE(Bots().empty());
    ASSERT_EQ(Level()->Result, LevelResult::NotDecided);
    auto computers = Marked("DestroyPCQuest");
    ASSERT_FALSE(computers.empty());
    Break(computers[0]);
    EXPECT_FALSE(quest->isKillAllMode);
    EXPECT_EQ(Level()->Result, LevelResult::Win);
    EXPECT_EQ(Counter("DestroyPC"), 1);
    // A skip reward arriving late, or the other computer: no second completion.
    quest->CompleteQuest();
    if (computers.size() > 1) Break(computers[1]);
    EXPECT_EQ(Counter("DestroyPC"), 1);
    StepSeconds(1.6);
    EXPECT_EQ(quest->missionCharacter->text(), DestroyPCQuest::NextFloorText);

    // Once the level is left, the quest no longer listens for its own objects.
    EventBroker::Instance()->EmitLoadNewLevelEvent();
    EXPECT_FALSE(quest->IsActiveQuest());
}

// Four earlier wins give the quest a clock of 90 seconds, shown as 01:30. When it runs out the
// level is lost, everyone dies and the counter stays at 4.
TEST_F(SideQuestMatchTest, ClockRunsOutLosesTheLevelAndTheBombKillsEveryone) {
    StartWith(3, -1, "DestroyPC", 4);
    auto* quest = Quest<DestroyPCQuest>(3);
    ASSERT_NE(quest, nullptr);
    EXPECT_TRUE(quest->IsCountDown);
    EXPECT_FLOAT_EQ(quest->maxTime, 90);
    EXPECT_EQ(quest->countdownTxt->text(), "01:30");
    Level()->Player()->CanDie = false;  // kept alive until the bomb, as when hidden in a closet

    // The booster never passes the full clock; a revive gives the full clock back.
    StepSeconds(40);
    // About 50 of the 90 seconds are left at this point. Whatever the extension adds, the result
    // must be exactly 90.
    EventBroker::Instance()->EmitExtendQuestTime();
    EXPECT_FLOAT_EQ(quest->timeLeft, 90);
    // These two values bracket the hurry threshold: one frame down from 31.5 leaves it off, and
    // one frame down from 30.01 turns it on.
    quest->timeLeft = 31.5f;
    Step();
    EXPECT_FALSE(quest->IsHurry);
    quest->timeLeft = 30.01f;
    Step();
    EXPECT_TRUE(quest->IsHurry);
    EXPECT_EQ(quest->countdownTxt->color, engine::Color::Red());

    // The first 0.3 s leaves about 0.2 s, so nothing is decided yet. The player's protection is
    // lifted in that gap, before the next 0.3 s takes the clock past zero; otherwise the bomb
    // could not kill the player.
    quest->timeLeft = 0.5f;
    StepSeconds(0.3);
    EXPECT_EQ(Level()->Result, LevelResult::NotDecided);
    Level()->Player()->CanDie = true;
    StepSeconds(0.3);
    EXPECT_EQ(Level()->Result, LevelResult::Lose);
    // The list holds the player as well as the bots, and it may have empty entries, which are
    // skipped.
    for (auto& c : Level()->Characters())
        if (c) {
            EXPECT_FALSE(c->IsAlive()) << c->gameObject()->name();
        }
    EXPECT_EQ(Counter("DestroyPC"), 4);
}

// Two earlier wins give 120 seconds here. The kill signal is raised by hand, with the killer first
// and the victim second, so the count can be checked without anyone really dying.
TEST_F(SideQuestMatchTest, KillQuestCountsOnlyThePlayersKillsAcrossARevive) {
    StartWith(6, 4, "KillQuest", 2);
    auto* quest = Quest<KillQuest>(4);
    ASSERT_NE(quest, nullptr);
    ASSERT_TRUE(quest->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(quest->duration, 120);
    ASSERT_GT(quest->enemyCount, 0);
    EXPECT_LE(quest->enemyCount, KillQuest::MaxEnemies);
    EXPECT_EQ(quest->missionTxt->text(),
              "DEFEAT " + std::to_string(quest->enemyCount) + " ENEMIES IN 120 SECONDS");

    Character* player = Level()->Player();
    std::vector<Character*> bots = Bots();
    ASSERT_GE(bots.size(), 2u);
    // A bot's kill does not count.
    Character::OnKill.Invoke(bots[0], bots[1]);
    EXPECT_EQ(quest->enemyKilled, 0);

    // Revive with 40 s left of 120: 60 s on the clock.
    quest->currentTimeLeft = 40;
    EventBroker::Instance()->EmitReviveLevel();
    // The clock goes up from 40 to 60, half of the 120 second duration, and not back to the full
    // time.
    EXPECT_FLOAT_EQ(quest->currentTimeLeft, 60);

    for (int i = 0; i < quest->enemyCount; ++i) {
        // Checked before every kill, so the win is known to come with the last one needed and not
        // earlier.
        EXPECT_EQ(Level()->Result, LevelResult::NotDecided);
        // Victims are reused when the quest wants more kills than there are bots: with 8 bots,
        // kill number 8 wraps round to bot 0.
        Character::OnKill.Invoke(player, bots[static_cast<size_t>(i) % bots.size()]);
    }
    EXPECT_EQ(Level()->Result, LevelResult::Win);
    // The clock has to stop with the win, or it could still run out and turn the finished quest
    // into a loss.
    EXPECT_FALSE(quest->isCountDown);
    EXPECT_EQ(Counter("KillQuest"), 3);
    EXPECT_EQ(quest->missionTxt->text(), std::to_string(quest->enemyCount) + " ENEMIES DEFEATED");
    // A kill after the win must not raise the counter from 3 to 4.
    Character::OnKill.Invoke(player, bots[0]);
    EXPECT_EQ(Counter("KillQuest"), 3);
}

// Seven earlier wins shorten the clock to 60 seconds. Running out of time kills the player as well
// as losing the level, and the counter keeps its 7.
TEST_F(SideQuestMatchTest, KillQuestTimeOutLosesAndKillsThePlayer) {
    StartWith(6, 4, "KillQuest", 7);
    auto* quest = Quest<KillQuest>(4);
    ASSERT_NE(quest, nullptr);
    EXPECT_FLOAT_EQ(quest->duration, 60);
    Level()->Player()->CanDie = true;  // past the start protection
    // With 0.2 s left, the half second stepped below is sure to pass zero.
    quest->currentTimeLeft = 0.2f;
    StepSeconds(0.5);
    EXPECT_EQ(Level()->Result, LevelResult::Lose);
    EXPECT_FALSE(Level()->Player()->IsAlive());
    EXPECT_EQ(quest->missionTxt->text(), KillQuest::TimeUpText);
    EXPECT_EQ(Counter("KillQuest"), 7);
}

// Finishing this quest raises the completion event but leaves the level undecided, so the test
// counts events instead of looking for a win.
TEST_F(SideQuestMatchTest, PlantQuestCountsOnlyItsPlantsAndOpensTheElevatorsWithoutAWin) {
    // Office1 has one plant: the quest is asked for one.
    beforeInit = [this] { Quest<DestroyPlantQuest>(9)->plantCount = 1; };
    int completions = 0;
    StartWith(4, 9, "DestroyPC", 0);
    auto* quest = Quest<DestroyPlantQuest>(9);
    ASSERT_NE(quest, nullptr);
    EventBroker::Instance()->OnSideQuestCompleted.AddListener(quest, [&] { ++completions; });
    EXPECT_EQ(quest->missionCharacter->text(), DestroyPlantQuest::InitText);
    EXPECT_FLOAT_EQ(quest->progressImage->fillAmount(), 0);

    for (engine::GameObject* other : Marked("DestroyPCQuest"))
        Break(other);
    EXPECT_EQ(quest->current, 0);
    EXPECT_FLOAT_EQ(quest->progressImage->fillAmount(), 0);

    auto plants = Marked("DestroyPlantQuest");
    ASSERT_EQ(plants.size(), 1u);
    Break(plants[0]);
    // One plant broken out of one asked for fills the bar completely.
    EXPECT_FLOAT_EQ(quest->progressImage->fillAmount(), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(quest->missionCharacter->text(), DestroyPlantQuest::DoneText);
    EXPECT_EQ(Level()->Result, LevelResult::NotDecided);  // the elevator decides
    // A further break changes nothing.
    quest->OnBreakableDestroyed(plants[0]);
    EXPECT_EQ(quest->current, 1);
    EXPECT_EQ(completions, 1);
}

// Two shots at one plant (the second arrow still in flight when the first breaks it): the
// plant breaks once and counts once.
TEST_F(SideQuestMatchTest, APlantHitAgainAfterItBrokeCountsOnce) {
    // Asks for two plants although the level has one. The first break then leaves the quest
    // unfinished, so a second count could not hide behind the guard that follows completion.
    beforeInit = [this] { Quest<DestroyPlantQuest>(9)->plantCount = 2; };
    StartWith(4, 9, "DestroyPC", 0);
    auto* quest = Quest<DestroyPlantQuest>(9);
    ASSERT_NE(quest, nullptr);
    int events = 0;
    // Counts the break event itself, to show that the repeat is stopped before it reaches any
    // listener.
    EventBroker::Instance()->OnDestroyBreakable.AddListener(quest, [&](engine::GameObject*) { ++events; });
    auto plants = Marked("DestroyPlantQuest");
    ASSERT_EQ(plants.size(), 1u);
    Break(plants[0]);
    Break(plants[0]);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(quest->current, 1);
    // One of two is 0.5; a plant counted twice would show a full bar.
    EXPECT_FLOAT_EQ(quest->progressImage->fillAmount(), 0.5f);
}

// Displayed level 5 with nothing remembered starts quest 2. Its target is the safe, although the
// quest and the mark on the prop both say toilet.
TEST_F(SideQuestMatchTest, SafeQuestCountsOnlyTheSafeAndAsksForTheKillAllWhenQuick) {
    StartWith(5, -1, "DestroyPC", 0);
    auto* quest = Quest<DestroyToiletQuest>(2);
    ASSERT_NE(quest, nullptr);
    ASSERT_TRUE(quest->gameObject()->activeInHierarchy());
    EXPECT_EQ(quest->missionCharacter->text(), DestroyToiletQuest::InitText);
    // The computers and plants are other quests' objects.
    for (const char* other : {"DestroyPCQuest", "DestroyPlantQuest"})
        for (engine::GameObject* prop : Marked(other))
            Break(prop);
    EXPECT_FALSE(quest->isKillAllMode);
    EXPECT_EQ(Level()->Result, LevelResult::NotDecided);

    auto safes = Marked("DestroyToiletQuest");
    ASSERT_EQ(safes.size(), 1u);
    ASSERT_FALSE(Bots().empty());
    Break(safes[0]);
    EXPECT_TRUE(quest->isKillAllMode);
    EXPECT_EQ(quest->missionCharacter->text(), DestroyToiletQuest::LootedText);
    StepSeconds(1.1);
    EXPECT_EQ(quest->missionCharacter->text(), DestroyToiletQuest::KillAllText);
    // The loop runs over a list made once, so the deaths inside it do not disturb the iteration.
    for (Character* bot : Bots())
        bot->Die(nullptr);
    EXPECT_EQ(Level()->Result, LevelResult::Win);
}

// The quest lays the card itself and hangs it under the level. Once 40 seconds have passed,
// picking it up wins at once, as with the computer.
TEST_F(SideQuestMatchTest, CardQuestLaysItsCardAboveLevelFourAndTheCollectedCardWinsOnce) {
    StartWith(5, 1, "DestroyPC", 0);
    auto* quest = Quest<FindQuest>(1);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->missionTxt->text(), FindQuest::InitText);
    EXPECT_FALSE(quest->cardIcon->gameObject()->activeSelf());
    engine::GameObject* card = quest->LaidKey();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->transform()->parent(), Level()->transform());
    auto* pickUp = card->GetComponent<Collectible>();
    ASSERT_NE(pickUp, nullptr);

    int completions = 0;
    EventBroker::Instance()->OnSideQuestCompleted.AddListener(quest, [&] { ++completions; });
    Level()->Player()->CanDie = false;  // the bots may not end the match first
    // Goes past the 40 seconds with bots still alive, so the pick-up must not lead to the kill-all
    // stage.
    StepSeconds(41);
    ASSERT_FALSE(Bots().empty());
    // Takes the card through the player's own collector, the way a pick-up happens in play,
    // instead of raising the key event by hand.
    pickUp->GetCollected(Collector::Of(*Level()->Player()));
    EXPECT_TRUE(quest->cardIcon->gameObject()->activeSelf());
    EXPECT_FALSE(quest->isKillAllMode);
    EXPECT_EQ(Level()->Result, LevelResult::Win);
    // StartWith stored 1 here, so reading -1 proves that completing the quest cleared it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("OldQuest", -1), -1);
    // A second card does nothing more.
    EventBroker::Instance()->EmitCollectKeyEvent(card);
    EXPECT_EQ(completions, 1);
}

// The number of kills to reach is the world's spawner count, not the number of bots alive when the
// quest starts.
TEST_F(SideQuestMatchTest, TerroristQuestCountsThePlayersKillsUpToTheSpawnerCount) {
    StartWith(4, 7, "DestroyPC", 0);
    auto* quest = Quest<TerroistQuest>(7);
    ASSERT_NE(quest, nullptr);
    auto* world = engine::FindObjectOfType<Dorvek::WorldAPI::WorldAPI>();
    ASSERT_NE(world, nullptr);
    const int enemies = world->EnemySpawnerCount;
    // More than one is needed so that at least one kill shows a progress text before the final
    // one.
    ASSERT_GT(enemies, 1);
    EXPECT_EQ(quest->missionTxt->text(), TerroistQuest::MissionText(0, enemies));
    EXPECT_EQ(TerroistQuest::MissionText(3, 12), "KILL ALL TERRORISTS IN THE OFFICE 3/12");

    Character* player = Level()->Player();
    std::vector<Character*> bots = Bots();
    ASSERT_GE(bots.size(), 2u);
    Character::OnKill.Invoke(bots[0], bots[1]);  // a bot's kill does not count
    EXPECT_EQ(quest->killedEnemyCount, 0);
    for (int i = 0; i < enemies; ++i) {
        EXPECT_EQ(Level()->Result, LevelResult::NotDecided);
        Character::OnKill.Invoke(player, bots[static_cast<size_t>(i) % bots.size()]);
        // After the last kill the text is the closing one, so the progress text is compared for
        // the earlier kills only.
        if (i + 1 < enemies) {
            EXPECT_EQ(quest->missionTxt->text(), TerroistQuest::MissionText(i + 1, enemies));
        }
    }
    EXPECT_EQ(Level()->Result, LevelResult::Win);
    EXPECT_EQ(quest->missionTxt->text(), TerroistQuest::DoneText);
    Character::OnKill.Invoke(player, bots[0]);
    // The count stays at the target; a late kill must not show something like 13/12.
    EXPECT_EQ(quest->killedEnemyCount, enemies);
}

// A revive during this quest also has to free a player who is being carried. Holder finds the
// carrier by going up the player's parents and gives null when there is none.
TEST_F(SideQuestMatchTest, KeyQuestOpensTheElevatorsWithoutAWinAndItsReviveFreesOnlyAHeldPlayer) {
    StartWith(4, 5, "DestroyPC", 0);
    auto* quest = Quest<BabyFindQuest>(5);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->missionTxt->text(), BabyFindQuest::InitText);
    Character* player = Level()->Player();
    std::vector<Character*> bots = Bots();
    ASSERT_FALSE(bots.empty());

    // Not held: the revive leaves every parent as it is.
    engine::Transform* parentBefore = player->transform()->parent();
    EXPECT_EQ(BabyFindQuest::Holder(player), nullptr);
    EventBroker::Instance()->EmitReviveLevel();
    EXPECT_EQ(player->transform()->parent(), parentBefore);

    // Held two levels below a bot: the revive lets it go where the bot stands.
    Character* holder = bots[0];
    // The extra object puts the player two levels below the bot, so looking at the direct parent
    // alone would miss the holder.
    engine::GameObject* hand = engine::GameObject::Create("Hand");
    hand->transform()->SetParent(holder->transform(), false);
    player->transform()->SetParent(hand->transform(), true);
    ASSERT_EQ(BabyFindQuest::Holder(player), holder);
    // Switched off first, so that finding it on afterwards shows the revive did it.
    holder->CanMove = false;
    EventBroker::Instance()->EmitReviveLevel();
    // The player ends up beside the holder, under the same parent, and no longer moves with the
    // bot.
    EXPECT_EQ(player->transform()->parent(), holder->transform()->parent());
    EXPECT_TRUE(holder->CanMove);

    int completions = 0;
    EventBroker::Instance()->OnSideQuestCompleted.AddListener(quest, [&] { ++completions; });
    // The quest must manage without a key object, since the event here carries none. The second
    // event checks that it completes once.
    EventBroker::Instance()->EmitCollectKeyEvent(nullptr);
    EventBroker::Instance()->EmitCollectKeyEvent(nullptr);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(quest->missionTxt->text(), BabyFindQuest::DoneText);
    EXPECT_TRUE(quest->cardIcon->gameObject()->activeSelf());
    EXPECT_EQ(Level()->Result, LevelResult::NotDecided);
}

// The letters of the word lie on the level wearing their pictures; the player walks onto each,
// last first: the text colours exactly the letters taken, and the last one wins and pays.
TEST_F(SideQuestMatchTest, LetterQuestColoursTheLettersTakenAndTheLastWinsWithAHundredGold) {
    // The word comes from the quest, so the checks below work for whichever one the pool serves.
    StartWith(4, 6, "DestroyPC", 0);
    auto* quest = Quest<LetterQuest>(6);
    ASSERT_NE(quest, nullptr);
    ASSERT_NE(quest->letterData, nullptr);
    const std::string word = quest->mission;
    ASSERT_FALSE(word.empty());
    EXPECT_EQ(quest->missionCharacter->text(), LetterQuest::StartText(word));
    // One object per position, repeated letters included: index i here is letter i of the word,
    // and collectedIndex uses the same numbers.
    ASSERT_EQ(quest->allLetters.size(), word.size());
    for (size_t i = 0; i < word.size(); ++i) {
        engine::GameObject* letter = quest->allLetters[i].get();
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->transform()->parent(), Level()->transform());
        engine::Texture* picture = quest->letterData->GetTexture(word[i]);
        ASSERT_NE(picture, nullptr);
        auto renderers = letter->GetComponentsInChildren<engine::MeshRenderer>(true);
        ASSERT_FALSE(renderers.empty());
        for (engine::MeshRenderer* renderer : renderers) {
            // The picture is set on each renderer through its property block, under both texture
            // names, so both are compared.
            engine::MaterialPropertyBlock block;
            renderer->GetPropertyBlock(block);
            EXPECT_EQ(block.GetTexture("_BaseMap"), picture);
            EXPECT_EQ(block.GetTexture("_MainTex"), picture);
        }
    }

    // Spread over the level: no two letters share a place, none stands on an elevator door.
    std::vector<engine::Vec3> places = quest->letterData->elevDoorPoses;
    for (auto& letter : quest->allLetters) {
        const engine::Vec3 at = letter->transform()->position();
        for (const engine::Vec3& other : places)
            EXPECT_GT(glm::distance(at, other), 3.f) << letter->name();
        places.push_back(at);
    }

    Character* player = Level()->Player();
    player->CanDie = false;  // the bots may not end the match first
    const int goldBefore = gm->GetProfile()->GetGold();
    int completions = 0;
    EventBroker::Instance()->OnSideQuestCompleted.AddListener(quest, [&] { ++completions; });
    std::vector<int> taken;
    // Going from the end proves that letters may be taken out of order: for a six-letter word the
    // positions are 5, 4, 3, 2, 1, 0.
    for (int i = static_cast<int>(word.size()) - 1; i >= 0; --i) {
        auto* pickUp = quest->allLetters[static_cast<size_t>(i)]->GetComponent<Collectible>();
        ASSERT_NE(pickUp, nullptr);
        ASSERT_TRUE(testsupport::StepUntil(
            *clock,
            [&] {
                // The player is put back on the letter at every check, and SyncTransforms passes
                // the move to physics at once, so the next step sees the two touching.
                player->transform()->setPosition(pickUp->transform()->position());
                engine::Physics::SyncTransforms();
                return !pickUp->IsAlive();
            },
            1))
            << "letter " << i << " was not taken";
        taken.push_back(i);
        EXPECT_EQ(quest->collectedIndex, taken);
        // The letter at position 0 is taken last and brings the closing text and the win, so
        // progress is compared for the others.
        if (i > 0) {
            EXPECT_EQ(quest->missionCharacter->text(), LetterQuest::ProgressText(word, taken));
            EXPECT_EQ(Level()->Result, LevelResult::NotDecided);
        }
    }
    EXPECT_EQ(quest->missionCharacter->text(), LetterQuest::DoneText);
    EXPECT_EQ(Level()->Result, LevelResult::Win);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(gm->GetProfile()->GetGold(), goldBefore + LetterQuest::Gold);
    StepSeconds(1.6f);
    EXPECT_EQ(quest->missionCharacter->text(), LetterQuest::NextFloorText);
    // A letter event again, or one of another word, changes nothing.
    EventBroker::Instance()->EmitLetterCollectedEvent(quest->allLetters[0].get());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(gm->GetProfile()->GetGold(), goldBefore + LetterQuest::Gold);
}

// The key frees the baby and opens the elevators without a win; the win shows the happy baby
// once, 3 m to the player's world right; a second key does nothing more.
TEST_F(SideQuestMatchTest, SaveBabyQuestOpensTheElevatorsOnTheKeyAndTheWinShowsTheBabyOnce) {
    // The key completes the quest without ending the level, and no baby is shown at that point.
    // The baby belongs to the win that comes later.
    StartWith(4, 8, "DestroyPC", 0);
    auto* quest = Quest<SaveBabyQuest>(8);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->missionTxt->text(), SaveBabyQuest::InitText);
    int completions = 0;
    EventBroker::Instance()->OnSideQuestCompleted.AddListener(quest, [&] { ++completions; });
    EventBroker::Instance()->EmitCollectKeyEvent(nullptr);
    EventBroker::Instance()->EmitCollectKeyEvent(nullptr);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(quest->missionTxt->text(), SaveBabyQuest::DoneText);
    EXPECT_EQ(Level()->Result, LevelResult::NotDecided);
    StepSeconds(1.6f);
    EXPECT_EQ(quest->missionTxt->text(), SaveBabyQuest::NextFloorText);
    EXPECT_EQ(quest->Baby(), nullptr);

    Level()->EndGame(LevelResult::Win);
    // The baby does not appear in the same call that ends the game, so the test steps for up to 3
    // seconds until it is there.
    ASSERT_TRUE(testsupport::StepUntil(
        *clock, [&] { return quest->Baby() != nullptr; }, 3));
    engine::GameObject* baby = quest->Baby();
    const engine::Vec3 player = Level()->Player()->transform()->position();
    EXPECT_NEAR(baby->transform()->position().x, player.x + SaveBabyQuest::BabyOffset, 0.01f);
    EXPECT_NEAR(baby->transform()->position().z, player.z, 0.01f);
    EXPECT_EQ(baby->transform()->parent(), Level()->transform());
    // A turn of 270 degrees about the vertical points +z towards -x. The baby stands on the
    // player's +x side, so it looks back at the player.
    EXPECT_NEAR(engine::math::EulerAngles(baby->transform()->rotation()).y, 270.f, 0.5f);
    // Leaving play again shows no second baby.
    EventBroker::Instance()->EmitExitIngameState();
    // The same pointer as before shows that the baby was neither replaced nor made again.
    EXPECT_EQ(quest->Baby(), baby);
}

// A lost match shows no baby.
TEST_F(SideQuestMatchTest, SaveBabyQuestShowsNoBabyAfterALoss) {
    StartWith(4, 8, "DestroyPC", 0);
    auto* quest = Quest<SaveBabyQuest>(8);
    ASSERT_NE(quest, nullptr);
    Level()->EndGame(LevelResult::Lose);
    // As long as the win test allows for the baby to appear, so its absence here is not a matter
    // of timing.
    StepSeconds(3);
    EXPECT_EQ(quest->Baby(), nullptr);
}

}  // namespace
