// The crib and its quest in a real match on the first office level: baby bots from the game's
// pool walk into a crib's trigger and take its seats; the quest counts them and wins the level
// half a second after the last.
#include <gtest/gtest.h>

#include <vector>

#include "core/match/LevelManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "tests/weapons/match/WeaponMatchSupport.h"
#include "world/CraddleQuest.h"
#include "world/CribController.h"
#include "world/SideQuestManager.h"
#include "world/WorldAPI.h"

namespace {

// Checks the seat offsets as plain numbers, then plays a match with a crib built by the test.
// Babies placed in its trigger end up in captureBabies, the quest raises its count and text from
// that, and the level result follows after a delay.
TEST(CribSeats, AlternateRightAndLeftOfTheCentre) {
    // Seats count from 1. Even ones lie at +n and odd ones at -(n - 1), so seat 4 is at 4 and seat
    // 5 at -4.
    const float expected[] = {0, 2, -2, 4, -4};
    for (int n = 1; n <= 5; ++n) {
        EXPECT_FLOAT_EQ(CribController::SeatOffset(n).x, expected[n - 1]) << n;
        EXPECT_FLOAT_EQ(CribController::SeatOffset(n).y, 1) << n;
    }
}

class CribMatchTest : public weaponmatch::WeaponMatchTest {};

TEST_F(CribMatchTest, BabiesWalkedIntoTheCribCountOnceEachAndTheLastWinsHalfASecondLater) {
    Record(1, 4);
    // Stored before the level opens, since the test then waits for quest 10 to become active.
    engine::PlayerPrefs::SetInt("OldQuest", 10);
    OpenLevel("Office1");
    if (HasFatalFailure()) return;
    StartAlone(Role::Daddy);
    if (HasFatalFailure()) return;
    auto* quest = dynamic_cast<CraddleQuest*>(SideQuestManager::Instance()->quests.at(10).get());
    ASSERT_NE(quest, nullptr);
    ASSERT_TRUE(StepUntil(5, [&] { return quest->gameObject()->activeSelf(); }));
    auto* world = engine::FindObjectOfType<Dorvek::WorldAPI::WorldAPI>();
    ASSERT_NE(world, nullptr);
    // This is the total the quest counts towards: the text after the first baby is built from 1
    // and 3, and the third one wins.
    world->EnemySpawnerCount = 3;  // three babies for this test
    // The player's death must not decide the match before the crib does.
    player->CanDie = false;

    const engine::Vec3 at = player->transform()->position();
    engine::GameObject* cribObject = engine::GameObject::Create("Crib");
    cribObject->transform()->setPosition(at + engine::Vec3(0, 0, 3));
    auto* zone = cribObject->AddComponent<engine::BoxCollider>();
    zone->setIsTrigger(true);
    zone->setSize(engine::Vec3(1.2f, 2, 1.2f));
    auto* crib = cribObject->AddComponent<CribController>();
    Step();

    // Not a baby: ignored.
    EXPECT_FALSE(crib->PutBaby(player));
    std::vector<Character*> babies;
    for (int i = 0; i < 3; ++i) {
        // Four metres or more to the side, well outside the 1.2 m zone, so no baby is seated
        // before walkIn places it there.
        Character* baby = SpawnBot(Role::Baby, at + engine::Vec3(4.f + static_cast<float>(i), 0, 0));
        ASSERT_NE(baby, nullptr);
        babies.push_back(baby);
    }
    auto walkIn = [&](Character* baby) {
        Place(baby, cribObject->transform()->position(), 0);
        // Stops at the first step that finds the baby seated. A timeout is not reported here; the
        // count checks after each call catch it.
        StepUntil(1, [&] {
            return std::find_if(crib->captureBabies.begin(), crib->captureBabies.end(),
                                [&](auto& c) { return c.get() == baby; }) != crib->captureBabies.end();
        });
    };
    walkIn(babies[0]);
    ASSERT_EQ(crib->captureBabies.size(), 1u);
    EXPECT_EQ(quest->catchedBabyCount, 1);
    EXPECT_EQ(quest->missionTxt->text(), CraddleQuest::MissionText(1, 3));
    EXPECT_FALSE(babies[0]->CanMove);
    EXPECT_FALSE(babies[0]->CanDie);
    // The same baby again counts once.
    EXPECT_FALSE(crib->PutBaby(babies[0]));
    EXPECT_EQ(quest->catchedBabyCount, 1);

    walkIn(babies[1]);
    EXPECT_EQ(quest->catchedBabyCount, 2);
    walkIn(babies[2]);
    EXPECT_EQ(quest->catchedBabyCount, 3);
    EXPECT_EQ(quest->missionTxt->text(), CraddleQuest::DoneText);
    // walkIn returned as soon as the third baby was seated, so the half second is still running;
    // the 0.6 s below passes it with a tenth to spare.
    EXPECT_EQ(Level()->Result, LevelResult::NotDecided);
    StepSeconds(0.6);
    EXPECT_EQ(Level()->Result, LevelResult::Win);
}

}  // namespace
