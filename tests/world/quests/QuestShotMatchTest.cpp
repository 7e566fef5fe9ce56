// The player's own gun breaks a quest object: the look is turned by a finger dragged on the
// screen, and the gun fires at the prop in its sights (first office level, fresh data folder).
#include <gtest/gtest.h>

#include "core/match/LevelManager.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "tests/weapons/match/WeaponMatchSupport.h"
#include "world/DestroyPCQuest.h"
#include "world/QuestTarget.h"
#include "world/SideQuestManager.h"

namespace {

class QuestShotMatchTest : public weaponmatch::WeaponMatchTest {};

// Past the first 40 s the computer wins at once, with the level's bots still about.
TEST_F(QuestShotMatchTest, AComputerShotAfter40SecondsWinsTheLevelAndCountsOneWin) {
    Record(1, 3);
    engine::PlayerPrefs::SetInt("DestroyPC", 0);
    OpenLevel("Office1");
    if (HasFatalFailure()) return;
    StartAlone(Role::Pistol);
    if (HasFatalFailure()) return;
    auto* quest = dynamic_cast<DestroyPCQuest*>(SideQuestManager::Instance()->quests.at(3).get());
    ASSERT_NE(quest, nullptr);
    ASSERT_TRUE(StepUntil(5, [&] { return quest->IsActiveQuest(); }));
    player->CanDie = false;  // the bots the level spawns may not end the match first
    StepSeconds(41);

    // One bot surely about, where the player stood.
    ASSERT_NE(SpawnBot(Role::Human, player->transform()->position()), nullptr);
    int botsAlive = 0;
    for (auto& c : Level()->Characters())
        if (c && !c->IsPlayer() && c->IsAlive()) ++botsAlive;
    ASSERT_GT(botsAlive, 0);

    engine::GameObject* computer = nullptr;
    for (QuestTarget* mark : engine::FindObjectsOfType<QuestTarget>())
        if (mark->quest == DestroyPCQuest::QuestName) computer = mark->gameObject();
    ASSERT_NE(computer, nullptr);
    const engine::Vec3 at = computer->transform()->position();
    // Three metres off, on the floor, looking roughly away; the finger turns the look onto it.
    Place(player, engine::Vec3(at.x, 0, at.z + 3), 90);
    TurnTowards(at);
    // The computer stands on a desk below the eye: the finger pulls the look down onto it.
    engine::Vec2 finger(900, 360);
    engine::Input::InjectTouchDown(1, finger);
    Step();
    for (int i = 0; i < 8; ++i) {
        finger += engine::Vec2(0, -5);
        engine::Input::InjectTouchMove(1, finger);
        Step();
    }
    engine::Input::InjectTouchUp(1, finger);
    Step();
    ASSERT_TRUE(StepUntil(3, [&] { return Level()->Result == LevelResult::Win; }))
        << "the player's gun broke the computer";
    EXPECT_FALSE(quest->isKillAllMode);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DestroyPC", 0), 1);
}

}  // namespace
