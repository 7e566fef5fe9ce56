// Timed pick-up effects, the spawners' pick-ups and the fleeing pick-up in a real match on the
// first office level (stepped clock, fresh data folder): the player walks by the HUD joystick,
// takes pick-ups from the game's own pool and meets bots from the game's own character pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <cmath>
#include <limits>
#include "characters/Character.h"
#include "characters/CharacterFSM.h"
#include "characters/ChaseBehaviour.h"
#include "characters/SkinChanger.h"
#include "core/data/DataTextureSkin.h"
#include "core/data/PlayerDataManager.h"
#include "core/helpers/VectorUlti.h"
#include "core/match/CharactersContainer.h"
#include "core/match/IngameAction.h"
#include "engine/anim/Animator.h"
#include "engine/device/Registry.h"
#include "engine/device/TestAnalytics.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "tests/scenarios/OfficeMatchSupport.h"
#include "weapons/WeaponUser.h"
#include "world/BreakableObject.h"
#include "world/Chest.h"
#include "world/Collectible.h"
#include "world/CollectibleContainer.h"
#include "world/CollectibleParameter.h"
#include "world/CollectibleSpawnerManager.h"
#include "world/Collector.h"
#include "world/InvisibleResourceProcessor.h"
#include "world/LineSpawner.h"
#include "world/PanicCollectible.h"
#include "world/Puddle.h"
#include "world/StealthBox.h"
#include "world/StealthResourseProcessor.h"
#include "world/TeleportationHole.h"

namespace {

using engine::Vec3;

// The open hall below the top rooms runs the whole width of the floor at z = 10.
constexpr float kHallZ = 10;

// The helpers revolve around one player pointer, so a test has to call StartMatch before it uses
// Chasing, TakePickUp or the renderer helpers. Time moves when a test steps the clock; placing a
// character or laying out a pick-up takes effect for the match code on the next step.
class ResourceEffectsMatchTest : public coretest::OfficeMatchTestBase {
  protected:
    // Office1 in play with a human player and no bot; past the start protection when asked;
    // the level's own pick-ups are taken away unless asked to stay.
    virtual void Open() { OpenOffice(); }
    // The scene comes from the virtual Open, so a derived fixture can swap the level and keep the
    // rest of this set-up.
    void StartMatch(bool pastProtection = true, bool keepPickUps = false) {
        Open();
        // A fatal assertion inside Open returns from Open alone, so without this check the code
        // below would go on with a level that did not load.
        if (HasFatalFailure()) return;
        // The role and the start facings are fixed before the start call, so that the match is
        // built with them already in place.
        Level()->isForcePlayerRole = true;
        Level()->playerRole = Role::Human;
        // The walks below are laid out for a player that starts facing yaw 180 (the look keeps
        // the start's facing, whatever a placement turns the body to).
        for (auto& start : Level()->characterPositions)
            start.yaw = 180;
        gm->StartCurrentLevel();
        // The start takes a varying number of frames. The bound of 600 turns a match that fails to
        // start into a failed assertion instead of an endless loop.
        for (int i = 0; i < 600 && State() != GameState::IN_GAME; ++i)
            Step();
        ASSERT_EQ(State(), GameState::IN_GAME);
        player = Level()->Player();
        ASSERT_NE(player, nullptr);
        auto& list = Level()->characters;
        // Bots are switched off while the list still leads to them, and dropped from it
        // afterwards. In the other order they would stay active in the scene with nothing here to
        // find them by. The erase also removes empty slots, because null differs from the player.
        for (auto& c : list)
            if (c && c.get() != player) c->gameObject()->SetActive(false);
        std::erase_if(list, [this](const engine::Ref<Character>& c) { return c.get() != player; });
        // The leftover pick-ups are collected with null in place of the player, so they are gone
        // before a test lays out its own.
        if (!keepPickUps)
            for (auto& ref : Level()->collectibles)
                if (ref) ref->GetCollected(nullptr);
        if (pastProtection) {
            // The extra 0.1 s keeps the check clear of the frame on which the protection ends.
            // Once CanDie is true here, a later false comes from the effect under test and not
            // from the start.
            StepSeconds(IngameAction::ProtectionTime + 0.1);
            ASSERT_TRUE(player->CanDie);
        }
    }
    // A bot from the pool gets its weapon and role before it is set up at its place. It then joins
    // the level's character list, which StartMatch has reduced to the player.
    Character* SpawnBot(Role role, const Vec3& at) {
        Character* bot = gm->CharacterPool()->GetCharacter(role, false);
        EXPECT_NE(bot, nullptr);
        if (SkinChanger* skin = bot->skinChanger()) skin->ChangeWeapon(role);
        bot->SetRole(role);
        Level()->SetUpCharacter(bot, at);
        Level()->characters.emplace_back(bot);
        return bot;
    }
    // The yaw is in degrees: 0 faces +z and the default 90 faces +x. The end of the re-transform
    // lets the character move again and makes it mortal, so a test that wants CanMove or CanDie
    // false must set it after this call. The sync hands the new position to physics at once,
    // without waiting for a frame.
    void Place(Character* c, const Vec3& at, float yaw = 90) {
        c->BeginReTransform();
        c->transform()->SetPositionAndRotation(at, engine::Quat(glm::radians(Vec3(0, yaw, 0))));
        c->EndReTransform();
        engine::Physics::SyncTransforms();
    }
    // The cast gives null for another move behaviour and for none, so a patrolling or idle bot
    // counts as not chasing, and so does one that chases somebody else.
    bool Chasing(Character* bot) const {
        auto* chase = dynamic_cast<ChaseBehaviour*>(bot->CharacterFSM()->ActiveMoveBehaviour());
        return chase && chase->Target() == player;
    }
    // The seconds first, as these scenarios read best.
    template <class F>
    bool StepUntil(double seconds, F done) {
        // The tests read the result as whether the condition came true within the given stepped
        // seconds.
        return testsupport::StepUntil(*clock, std::move(done), seconds);
    }
    // The gold line test compares this pointer with the one a spawner holds, so it relies on a
    // repeated load of the same path handing back the same object.
    static CollectibleParameter* Parameter(const std::string& name) {
        return engine::Assets::Load<CollectibleParameter>("Data/Collectibles/" + name);
    }
    // A pick-up of the game's pool laid at the player's feet; the player's own collection
    // takes it on the next frame.
    void TakePickUp(const std::string& name) {
        // The pick-up is moved before Respawn, so it comes alive at the player's feet and not
        // where the pool left it. It also joins the level's list, like those of the spawners.
        Collectible* c = gm->CollectiblePool()->GetCollectible(Parameter(name), true);
        ASSERT_NE(c, nullptr);
        c->transform()->setPosition(player->transform()->position());
        c->Respawn();
        Level()->collectibles.emplace_back(c);
        engine::Physics::SyncTransforms();
        // The wait stops on the frame the pick-up is taken, so a test that reads the clock right
        // after this call has the start of the effect to within a frame.
        ASSERT_TRUE(StepUntil(0.2, [&] { return !c->IsAlive(); })) << name << " was not taken";
    }
    // The HUD joystick: a finger pressed on the left half and dragged up walks forward.
    void HoldJoystick() {
        // Press and drag get a frame each, so the stick first fixes its origin at y 500 and then
        // sees a pull of 150. Screen y grows downward, which makes the smaller value a push
        // forward. Finger 0 stays down until ReleaseJoystick, so the player keeps walking through
        // later steps.
        engine::Input::InjectTouchDown(0, {200, 500});
        Step();
        engine::Input::InjectTouchMove(0, {200, 350});
        Step();
    }
    // Lifts the same finger where the drag left it, and steps once so the game handles the release
    // before the test goes on.
    void ReleaseJoystick() {
        engine::Input::InjectTouchUp(0, {200, 350});
        Step();
    }
    // Gathered anew on each call, so a model attached to the player in the meantime is included
    // and the count can differ between two calls.
    std::vector<engine::Renderer*> Renderers() const {
        return player->gameObject()->GetComponentsInChildren<engine::Renderer>();
    }
    engine::Material* Invisible() const {
        return engine::Assets::Load<engine::Material>(gm->dataTextureSkin->InvisibleMaterial);
    }
    int ShowingInvisible() const {
        // A renderer counts when its whole material list is exactly the one invisible material.
        // One that has it next to others does not count, so comparing the result with the number
        // of renderers proves the whole body hidden.
        int n = 0;
        for (engine::Renderer* r : Renderers())
            n += r->sharedMaterials() == std::vector<engine::Material*>{Invisible()} ? 1 : 0;
        return n;
    }

    // Null until StartMatch has found the human player; the level keeps the character, this is
    // just a view of it.
    Character* player = nullptr;
};

TEST_F(ResourceEffectsMatchTest, InvisibilityHidesThePlayerFromAMonsterInFrontForFiveSeconds) {
    StartMatch();
    Place(player, {0, 0, kHallZ}, -90);
    // One list per renderer, in the order the search returns them; the comparison at the end
    // depends on that order staying the same.
    std::vector<std::vector<engine::Material*>> before;
    for (engine::Renderer* r : Renderers())
        before.push_back(r->sharedMaterials());
    ASSERT_EQ(ShowingInvisible(), 0);

    TakePickUp("Invisible");
    const float takenAt = engine::Time::time();
    EXPECT_EQ(ShowingInvisible(), static_cast<int>(Renderers().size()));
    EXPECT_FALSE(player->CanDie);
    // The bot has to exist before its hearing radius can be read, so it is spawned on the player's
    // spot and then moved. At half that radius, facing +x towards the player, distance and
    // direction give it no reason to miss the player.
    Character* monster = SpawnBot(Role::Blue, {0, 0, kHallZ});
    Place(monster, {-0.5f * monster->HearingRadius(), 0, kHallZ}, 90);
    // Held where it stands (the placing lets it move again): it neither patrols off nor walks up.
    monster->CanMove = false;
    EXPECT_FALSE(StepUntil(1.0, [&] { return Chasing(monster); })) << "it sees an invisible player";

    // One second has already gone by in the check on the monster, so about 4 s remain of the 5.05
    // s counted from the taking. The limit of 5 s just ends the wait if the clock test should
    // fail.
    StepUntil(5, [&] { return engine::Time::time() - takenAt >= 5.05f; });
    EXPECT_TRUE(player->CanDie);
    std::vector<std::vector<engine::Material*>> after;
    for (engine::Renderer* r : Renderers())
        after.push_back(r->sharedMaterials());
    // Renderers that joined the player during the effect come after the recorded ones and are cut
    // off. If one were lost, the list would be filled up with an empty entry and the comparison
    // would show it.
    after.resize(before.size());
    EXPECT_EQ(after, before) << "the look comes back";
    EXPECT_EQ(ShowingInvisible(), 0);
    // The counter-check: the same monster on the same spot finds the player once the effect is
    // over, so the quiet second before was due to the invisibility and not to a bad placement.
    EXPECT_TRUE(StepUntil(1.0, [&] { return Chasing(monster); }));
}

TEST_F(ResourceEffectsMatchTest, AShieldTakenBeforeAPauseEndsAfterItsTimeInRealTime) {
    StartMatch();
    TakePickUp("Shield");
    ASSERT_TRUE(player->protectionBarrier);
    EXPECT_TRUE(player->protectionBarrier->activeSelf());
    EXPECT_FALSE(player->CanDie);
    // Game time now stands still while the stepped clock runs on. The barrier has to hold at 2.8 s
    // and be gone at 3.1 s, which brackets its 3 s in real time.
    engine::Time::setTimeScale(0);
    StepSeconds(2.8);
    EXPECT_TRUE(player->protectionBarrier->activeSelf());
    EXPECT_FALSE(player->CanDie);
    StepSeconds(0.3);
    EXPECT_FALSE(player->protectionBarrier->activeSelf()) << "the paused game time does not hold it";
    EXPECT_TRUE(player->CanDie);
    // The time scale is global, so it is put back for whatever runs after this test.
    engine::Time::setTimeScale(1);
}

TEST_F(ResourceEffectsMatchTest, AShieldEndingFirstLeavesThePlayerImmuneWhileInvisibilityLasts) {
    StartMatch();
    TakePickUp("Shield");  // 3 s
    // A 10 s invisibility granted as a pick-up would grant it.
    ASSERT_TRUE(
        Collector::Of(*player)->AddResource(CollectibleResource(CollectibleType::Invisible, 1, 10, 1)));
    // The shield runs out after about 3 s of this loop, and the remaining 7 s or so are the real
    // test. If its end simply set CanDie to true, instead of giving up its own hold on it, the
    // frames from there on would be counted as mortal.
    const float start = engine::Time::time();
    int mortalFrames = 0;
    while (engine::Time::time() - start < 9.9f) {
        Step();
        mortalFrames += player->CanDie ? 1 : 0;
    }
    EXPECT_EQ(mortalFrames, 0);
    // From 9.9 s this goes on to 10.1 s, just past the end of the invisibility, when no effect
    // holds the immunity any more.
    StepSeconds(0.2);
    EXPECT_TRUE(player->CanDie);
}

TEST_F(ResourceEffectsMatchTest, InStealthTheStillPlayerSitsInTheBoxUnseenAndWalkingItIsFound) {
    StartMatch();
    Place(player, {0, 0, kHallZ}, -90);
    TakePickUp("Stealth");
    // The processors are looked up by the same resource that the pick-up's asset grants. Exactly
    // one is expected, which makes the index 0 below valid.
    auto& stack = Collector::Of(*player)->GetProcessors(Parameter("Stealth")->Resources()[0]);
    ASSERT_EQ(stack.size(), 1u);
    auto* stealth = dynamic_cast<StealthResourseProcessor*>(stack[0].get());
    ASSERT_NE(stealth, nullptr);
    StealthBox* box = stealth->HeldBox();
    ASSERT_NE(box, nullptr);
    // The player has to stand still for a moment before the box closes over it; half a second
    // covers that.
    StepSeconds(0.5);
    EXPECT_TRUE(box->IsInStealthMode());
    EXPECT_TRUE(player->AliveAnimator()->GetBool("Sit"));
    ASSERT_TRUE(box->navMeshObstacle);
    EXPECT_TRUE(box->navMeshObstacle->enabled());
    // While hidden, the box also grants a reduction of the range at which others notice the
    // player. That resource, and not the box model, is what this value checks.
    EXPECT_EQ(Collector::Of(*player)->GetResource(CollectibleType::ReduceDetectRange),
              StealthResourseProcessor::HiddenDetectReduction);
    EXPECT_FALSE(player->CanDie);

    Character* bot = SpawnBot(Role::Blue, {0, 0, kHallZ});
    Place(bot, {-0.5f * bot->HearingRadius(), 0, kHallZ}, 90);
    // Held where it stands (the placing lets it move again).
    bot->CanMove = false;
    EXPECT_FALSE(StepUntil(1.5, [&] { return Chasing(bot); })) << "a bot found the player in the box";

    // The call steps two frames with the stick in use, and that is enough to leave stealth: the
    // box opens, the sitting pose ends, the obstacle is switched off and the immunity goes, all
    // before the next line.
    HoldJoystick();
    EXPECT_FALSE(box->IsInStealthMode());
    EXPECT_FALSE(player->AliveAnimator()->GetBool("Sit"));
    EXPECT_FALSE(box->navMeshObstacle->enabled());
    EXPECT_TRUE(player->CanDie);
    // The bot stayed on its spot, so being found now shows that the box had hidden the player and
    // that the distance was no obstacle.
    EXPECT_TRUE(StepUntil(1.0, [&] { return Chasing(bot); })) << "the walking player is not found";
    ReleaseJoystick();
}

TEST_F(ResourceEffectsMatchTest, APermanentStealthLeavesTheStartProtectionOfAWalkingPlayerAlone) {
    // The protection is left running on purpose. Walking keeps the player out of the hidden state,
    // and a stealth that then set CanDie to true would cut the start protection short.
    StartMatch(false);
    const float start = engine::Time::time();
    ASSERT_TRUE(Collector::Of(*player)->AddResource(CollectibleResource(CollectibleType::Stealth, 1, -1, 1)));
    HoldJoystick();
    const Vec3 from = player->transform()->position();
    int mortal = 0;
    // The loop stops 0.3 s before the protection ends, and the 0.6 s stepped later lead to about
    // 0.3 s after it. Neither check falls on the frame of the change.
    while (engine::Time::time() - start < IngameAction::ProtectionTime - 0.3f) {
        Step();
        mortal += player->CanDie ? 1 : 0;
    }
    EXPECT_EQ(mortal, 0) << "frames of the protected start on which the player could die";
    // Without this distance a stuck joystick would pass the test, with the player sitting immune
    // in the box all along.
    EXPECT_GT(glm::length(player->transform()->position() - from), 5.f) << "it walked";
    StepSeconds(0.6);
    EXPECT_TRUE(player->CanDie);
    ReleaseJoystick();
}

TEST_F(ResourceEffectsMatchTest, TheLevelsPickUpsComeFromItsSpawnersAndALineOfGoldPaysItsSum) {
    StartMatch(true, true);
    const auto& collectibles = Level()->collectibles;
    size_t fromSpawners = 0;
    // Spawners may have given nothing, so empty entries are left out of the count. An equal size
    // then means the level's list holds the spawned pick-ups with no gaps and no extras.
    for (const auto& ref : Level()->collectibleSpawnerManager->GetCollectibles())
        fromSpawners += ref ? 1 : 0;
    // The match grew the list only with the pick-ups the test laid out (none yet).
    EXPECT_EQ(collectibles.size(), fromSpawners);
    EXPECT_GT(collectibles.size(), 10u);
    for (const auto& ref : collectibles)
        EXPECT_TRUE(ref) << "an empty slot";

    CollectibleSpawner::LineSpawner* line = nullptr;
    for (auto* l : engine::FindObjectsOfType<CollectibleSpawner::LineSpawner>())
        if (l->collectibleParameter.get() == Parameter("Gold")) line = l;
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->Collectibles().size(), 5u);
    // The gain is measured against the gold at this point, so the result does not depend on what
    // the player already owned.
    const int gold = PlayerDataManager::Instance()->GetGold();
    // The player is set on the five points one after the other. Five pick-ups and a gain of 5 make
    // one gold apiece, so a pick-up that paid twice or not at all would change the sum.
    for (const auto& ref : line->Collectibles()) {
        Place(player, ref->transform()->position(), 0);
        ASSERT_TRUE(StepUntil(0.3, [&] { return !ref->IsAlive(); }));
    }
    EXPECT_EQ(PlayerDataManager::Instance()->GetGold(), gold + 5);
}

TEST_F(ResourceEffectsMatchTest, TheFleeingPickUpRunsFromTheWalkingPlayerAndReportsTheRainbow) {
    StartMatch(true, true);
    PanicCollectible* panic = nullptr;
    for (const auto& ref : Level()->collectibles)
        if (auto* p = dynamic_cast<PanicCollectible*>(ref.get())) panic = p;
    ASSERT_NE(panic, nullptr);
    ASSERT_NE(panic->NavMeshAgent(), nullptr);
    // Let it wander, then put the player 6 m off, facing it, and walk at it.
    StepSeconds(1.5);
    const Vec3 at = panic->transform()->position();
    Place(player, at + Vec3(-6, 0, 0), 90);
    HoldJoystick();
    int changes = 0;
    float last = panic->LastDestinationTime();
    for (int frame = 0; frame < 4 * 60; ++frame) {
        Step();
        // Only the frames on which the pick-up chose a new destination matter. The time is noted
        // before the distance is looked at, so a choice made out of range is not judged later,
        // when the player has come nearer.
        if (panic->LastDestinationTime() == last) continue;
        last = panic->LastDestinationTime();
        const Vec3 p = player->transform()->position();
        const Vec3 here = panic->transform()->position();
        // Beyond the threat distance it just wanders, and then a destination towards the player is
        // allowed.
        if (glm::length(here - p) > PanicCollectible::ThreatDistance) continue;
        ++changes;
        const Vec3 to = panic->NavMeshAgent()->destination();
        // Heights are set to zero so that distances on the floor are compared. With the pick-up 6
        // m from the player, a destination 7 m from the player passes and one at 5 m fails.
        EXPECT_GT(glm::length(Vec3(to.x - p.x, 0, to.z - p.z)),
                  glm::length(Vec3(here.x - p.x, 0, here.z - p.z)))
            << "a new destination toward the player";
    }
    ReleaseJoystick();
    EXPECT_GE(changes, 1) << "it never ran from the player";

    // The analytics service answers its start-up check; the store is fresh.
    auto& analytics = engine::device::Registry::Get<engine::device::IAnalytics>();
    auto* log = dynamic_cast<engine::device::TestAnalytics*>(&analytics);
    ASSERT_NE(log, nullptr);
    // The test double stands in for the service's answer. The check is completed before the
    // pick-up is taken, and two steps let the game notice it, so that the events are there to be
    // read.
    log->FinishCheck(true);
    Step(2);
    // The pick-up may run off again, so the player is put right on top of it instead of walking
    // there.
    Place(player, panic->transform()->position(), 0);
    ASSERT_TRUE(StepUntil(0.3, [&] { return !panic->IsAlive(); }));
    const auto names = log->EventNames();
    const std::string level = std::to_string(gm->CurrentLevel());
    // A single collection has to report both the first and the second event, with the current
    // level number at the end of the name.
    EXPECT_NE(std::find(names.begin(), names.end(), "collect_rain_bow_first_lvl_" + level), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "collect_rain_bow_second_lvl_" + level), names.end());
}

}  // namespace

namespace {

// The same match on the first house level, with its hole pair and puddles.
class HouseMatchTest : public ResourceEffectsMatchTest {
  protected:
    // The base set-up comes first because it prepares the fresh data folder. The saved level is
    // written after that and before Open loads the scene, which reads it. The pieces of the text
    // are joined without a separator, so each must bring its own comma.
    void SetUp() override {
        ResourceEffectsMatchTest::SetUp();
        engine::PlayerPrefs::SetString("DataLevel", R"({"level":2,"levelType":2,"levelCountToBonus":5,)"
                                                    R"("bonusStepInterstitialIndex":0,"bonusLevelIndex":0,)"
                                                    R"("displayLevel":3,"isKeyCollected":false})");
    }
    // The game manager appears in the course of loading, so it is fetched again on each frame, and
    // the tests for null come before its members are used. The match may be started when the level
    // exists, the lobby is reached and loading is over. The scene name then confirms that the
    // saved level was picked up.
    void Open() override {
        engine::SceneManager::LoadScene(1);
        for (int i = 0; i < 1200; ++i) {
            Step();
            gm = GameManager::Instance();
            if (gm && gm->CurrentLevelManager() && State() == GameState::LOBBY && !gm->IsLevelLoading) break;
        }
        ASSERT_NE(Level(), nullptr);
        ASSERT_EQ(Level()->gameObject()->scene()->name(), "House1");
    }
    // The suffixes are passed with a leading space, as in " A", so a name that merely ends in that
    // letter does not match. The result is null when no hole fits, which the caller has to check.
    TeleportationHole* Hole(const std::string& suffix) const {
        for (auto* h : engine::FindObjectsOfType<TeleportationHole>())
            if (h->name().ends_with(suffix)) return h;
        return nullptr;
    }
};

TEST_F(HouseMatchTest, AHoleTakesThePlayerAndABotToItsPartnersLandingFrozenAndImmune) {
    StartMatch(false);
    TeleportationHole* a = Hole(" A");
    TeleportationHole* b = Hole(" B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const Vec3 landing = b->positionAfterTeleportation->position();

    // In the protected first seconds: the player stays protected after the trip, until 5 s.
    const float start = engine::Time::time();
    // South of the hole, facing north (+z): the joystick walks it in. Placing ends with a
    // freeze's end, which would lift the protection: it is put back.
    Place(player, a->transform()->position() - Vec3(0, 0, 1.6f), 0);
    player->CanDie = false;
    HoldJoystick();
    const bool fell = StepUntil(1.5, [&] { return TeleportationHole::IsTeleporting(player); });
    ReleaseJoystick();
    ASSERT_TRUE(fell) << "never fell in: "
                      << glm::length(player->transform()->position() - a->transform()->position())
                      << " m from the hole";
    // Both flags gather over the whole trip, so a single mortal or resized frame in the middle is
    // caught even if the end state is right.
    bool mortal = false, resized = false;
    while (TeleportationHole::IsTeleporting(player)) {
        mortal = mortal || player->CanDie;
        resized = resized || std::abs(player->transform()->localScale().x - 1) > 1e-3f;
        Step();
    }
    EXPECT_FALSE(mortal);
    EXPECT_FALSE(resized) << "the player keeps its size";
    const Vec3 at = player->transform()->position();
    EXPECT_NEAR(at.x, landing.x, 0.1f);
    EXPECT_NEAR(at.z, landing.z, 0.1f);
    EXPECT_FALSE(b->IsWithinRange(at)) << "it lands outside the partner's area";
    // The next check means something only inside the protected time: a trip that lasted longer
    // would leave the player mortal for another reason.
    EXPECT_LT(engine::Time::time() - start, IngameAction::ProtectionTime);
    EXPECT_FALSE(player->CanDie) << "still the protected start";
    StepUntil(5, [&] { return engine::Time::time() - start > IngameAction::ProtectionTime + 0.2f; });
    EXPECT_TRUE(player->CanDie);

    // A bot shrinks away and grows back at the partner, immune meanwhile.
    Character* bot = SpawnBot(Role::Sword, b->transform()->position() + Vec3(3, 0, 3));
    const Vec3 back = a->positionAfterTeleportation->position();
    // The call is made on the partner, the hole where the trip ends, which is why the landing is
    // compared with b's own point below.
    b->Teleport(bot, b->transform()->position());  // as if it had walked into hole A
    Step();
    // The size is followed frame by frame because it is back at 1 when the trip ends; the lowest
    // value shows that the bot really shrank to almost nothing on the way.
    float smallest = 1;
    while (TeleportationHole::IsTeleporting(bot)) {
        EXPECT_FALSE(bot->CanDie);
        smallest = std::min(smallest, bot->transform()->localScale().x);
        Step();
    }
    EXPECT_LT(smallest, 0.05f);
    EXPECT_NEAR(bot->transform()->localScale().x, 1, 1e-3f);
    EXPECT_NEAR(bot->transform()->position().x, b->positionAfterTeleportation->position().x, 0.1f);
    EXPECT_TRUE(bot->CanDie);
    (void)back;
}

TEST_F(HouseMatchTest, LeavingAPuddleLeavesAlternatingFadingFootprintsForEightSeconds) {
    StartMatch();
    auto puddles = engine::FindObjectsOfType<Puddle>();
    ASSERT_FALSE(puddles.empty());
    Puddle* puddle = puddles[0];
    Place(player, puddle->transform()->position(), 0);
    // A short stay on the puddle is enough to wet the feet before the player is set down 2.5 m
    // away.
    StepSeconds(0.2);
    // Out of the puddle: the prints come while it stands outside.
    Place(player, puddle->transform()->position() + Vec3(0, 0, 2.5f), 0);
    const float left = engine::Time::time();
    std::vector<float> times;
    std::vector<float> sides;
    // A print is new on the frame its pooled object turns up active (the pool reuses them).
    std::vector<engine::Ref<engine::GameObject>> showing;
    // Ten seconds are watched for an effect of eight, so prints that go on too long would turn up
    // in the times.
    for (int frame = 0; frame < 10 * 60; ++frame) {
        Step();
        std::vector<engine::Ref<engine::GameObject>> now;
        for (auto* s : engine::FindObjectsOfType<engine::SpriteRenderer>()) {
            engine::GameObject* g = s->gameObject();
            if (!g->name().starts_with("Footprint")) continue;
            now.emplace_back(g);
            if (std::find(showing.begin(), showing.end(), now.back()) != showing.end()) continue;
            times.push_back(engine::Time::time() - left);
            // The sign tells the side: positive is right of the player and negative is left. The
            // player stands still, so all prints are measured against the same axis.
            sides.push_back(glm::dot(g->transform()->position() - player->transform()->position(),
                                     player->transform()->right()));
        }
        // The list is replaced, not extended. A pooled print that vanished and came back is then
        // missing from it and counts as a new one.
        showing = now;
    }
    ASSERT_GE(times.size(), 30u);
    EXPECT_LE(times.back(), puddle->affectTime + 0.3f);
    for (size_t i = 1; i < times.size(); ++i) {
        // The allowance of 0.02 s is a little more than one frame at 60 per second, since a print
        // can be noticed only on a frame. Two neighbouring sides give a negative product just when
        // their signs differ, such as 0.1 and -0.1.
        EXPECT_GE(times[i] - times[i - 1], puddle->timeBetweenFootStep - 0.02f);
        EXPECT_LT(sides[i] * sides[i - 1], 0)
            << "the legs alternate " << i << " " << sides[i] << " " << sides[i - 1] << " t " << times[i];
    }
}

}  // namespace

namespace {

using ResourceEdgesTest = ResourceEffectsMatchTest;

TEST_F(ResourceEdgesTest, InvisibilityAgainAndAWeaponChangeWhileInvisible) {
    StartMatch();
    // An infinite duration does not run out by itself, so the effect ends where the test removes
    // it. The same value serves as the key for granting, looking up and removing.
    const CollectibleResource forever(CollectibleType::Invisible, 1, std::numeric_limits<float>::infinity(),
                                      1);
    std::vector<std::vector<engine::Material*>> look;
    for (engine::Renderer* r : Renderers())
        look.push_back(r->sharedMaterials());
    ASSERT_TRUE(Collector::Of(*player)->AddResource(forever));
    ASSERT_EQ(ShowingInvisible(), static_cast<int>(Renderers().size()));
    // The same infinite invisibility again: the old one restores the look, the new one records
    // the look as it is then (the original) and hides it again.
    ASSERT_TRUE(Collector::Of(*player)->AddResource(forever));
    auto& stack = Collector::Of(*player)->GetProcessors(forever);
    // The second grant took the place of the first and was not stacked on it.
    ASSERT_EQ(stack.size(), 1u);
    auto* fresh = dynamic_cast<InvisibleResourceProcessor*>(stack[0].get());
    ASSERT_NE(fresh, nullptr);
    // Had the new processor recorded before the old one restored, its record would hold the
    // invisible material and the real look would be lost for good.
    ASSERT_EQ(fresh->OriginalMaterials()->size(), look.size());
    for (size_t i = 0; i < look.size(); ++i) {
        std::vector<engine::Material*> recorded;
        for (auto& m : (*fresh->OriginalMaterials())[i].materials)
            recorded.push_back(m.get());
        EXPECT_EQ(recorded, look[i]) << "a fresh record of the real look, not of the invisible one";
    }
    // One claim, not two: the replaced processor gave up its hold on CanDie. A leftover claim
    // would keep the player immune after the removal below.
    EXPECT_EQ(player->CanDie.Claims(), 1);

    // A new weapon model made while invisible is hidden too, and shows again at the end.
    SkinChanger* skin = player->SkinChanger();
    ASSERT_NE(skin, nullptr);
    // The new model comes with its own materials after the effect has begun, so the effect has to
    // notice it; the step gives it a frame to do so.
    skin->ChangeWeapon(Role::Sword);
    Step();
    ASSERT_NE(skin->Weapon(), nullptr);
    auto weaponRenderers = skin->Weapon()->gameObject()->GetComponentsInChildren<engine::Renderer>();
    ASSERT_FALSE(weaponRenderers.empty());
    for (engine::Renderer* r : weaponRenderers)
        EXPECT_EQ(r->sharedMaterials(), std::vector<engine::Material*>{Invisible()});
    // The weapon is not changed again, so the same renderers can be looked at after the effect has
    // ended.
    Collector::Of(*player)->RemoveResource(forever);
    for (engine::Renderer* r : weaponRenderers)
        EXPECT_NE(r->sharedMaterials(), std::vector<engine::Material*>{Invisible()});
    EXPECT_EQ(player->CanDie.Claims(), 0);
    EXPECT_TRUE(player->CanDie);
}

TEST_F(ResourceEdgesTest, ASecondStealthIsInertAndDeathThenReviveAllowsANewBox) {
    StartMatch();
    // The two grants differ in amount and duration, so they are kept under separate keys and both
    // can be looked up. The -1 stands for no time limit.
    const CollectibleResource bonus(CollectibleType::Stealth, 1, -1, 1);
    const CollectibleResource other(CollectibleType::Stealth, 10, 10, 1);
    ASSERT_TRUE(Collector::Of(*player)->AddResource(bonus));
    ASSERT_TRUE(Collector::Of(*player)->AddResource(other));
    auto* first =
        dynamic_cast<StealthResourseProcessor*>(Collector::Of(*player)->GetProcessors(bonus)[0].get());
    auto* second =
        dynamic_cast<StealthResourseProcessor*>(Collector::Of(*player)->GetProcessors(other)[0].get());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The first one keeps the box. The second is accepted as a resource but does nothing, so two
    // boxes are not put on one player.
    EXPECT_FALSE(first->IsInert());
    EXPECT_TRUE(second->IsInert());
    EXPECT_EQ(second->HeldBox(), nullptr);
    // After the death the processor no longer leads to the box, so the test keeps its own
    // reference to see what becomes of it.
    engine::Ref<StealthBox> box(first->HeldBox());
    ASSERT_TRUE(box);

    // Death takes the box off; the revive frees the stack, so the bonus can be granted again.
    player->Die(nullptr);
    EXPECT_EQ(first->HeldBox(), nullptr);
    // The box needs some time to come off before it is switched off; two seconds cover it.
    StepSeconds(2);
    EXPECT_FALSE(box->gameObject()->activeSelf()) << "the box went back to the pool";
    player->Revive();
    Step();
    // The amount has to be back at zero first, otherwise the new grant would find an older stealth
    // and come out inert like the second one above.
    EXPECT_EQ(Collector::Of(*player)->GetResource(CollectibleType::Stealth), 0);
    ASSERT_TRUE(Collector::Of(*player)->AddResource(bonus));
    auto* again =
        dynamic_cast<StealthResourseProcessor*>(Collector::Of(*player)->GetProcessors(bonus)[0].get());
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->IsInert());
    EXPECT_NE(again->HeldBox(), nullptr);
}

TEST_F(ResourceEdgesTest, AFleeingPickUpIgnoresTheHiddenAndWandersWithinItsRadius) {
    StartMatch(true, true);
    PanicCollectible* panic = nullptr;
    for (const auto& ref : Level()->collectibles)
        if (auto* p = dynamic_cast<PanicCollectible*>(ref.get())) panic = p;
    ASSERT_NE(panic, nullptr);
    // Beyond the player's reach, within the 10 m it fears.
    panic->NavMeshAgent()->setIsStopped(true);
    Place(player, panic->transform()->position() + Vec3(0, 0, 4), 0);
    EXPECT_EQ(panic->FindNearestThreat(), player);
    ASSERT_TRUE(Collector::Of(*player)->AddResource(
        CollectibleResource(CollectibleType::ReduceDetectRange, 10, -1, 1)));
    EXPECT_EQ(panic->FindNearestThreat(), nullptr) << "a reduction of 10 never scares it";
    // With nobody near, a new destination comes within a second, inside its wander radius.
    panic->NavMeshAgent()->setIsStopped(false);
    // The time of the last choice is noted after the agent is released, so the wait ends on a
    // choice made with no threat in sight.
    const float before = panic->LastDestinationTime();
    ASSERT_TRUE(StepUntil(1.2, [&] { return panic->LastDestinationTime() != before; }));
    const Vec3 to = panic->NavMeshAgent()->destination();
    // Small maps use the minimum radius instead of half their size. The bound is 2 r, the
    // diameter, because two points inside one circle can be that far apart.
    const float r = std::max(Level()->mapSize * 0.5f, PanicCollectible::MinWanderMapRadius);
    EXPECT_LE(glm::length(to - panic->transform()->position()), 2 * r);
}

TEST_F(ResourceEdgesTest, ASpawnerAskedTwiceSpawnsOnce) {
    StartMatch(true, true);
    // The spawners have already been asked when the level started. The same answer twice shows
    // that a repeated request returns the existing pick-up and takes no further one from the pool.
    for (const auto& ref : Level()->collectibleSpawnerManager->CollectibleSpawners()) {
        const auto first = ref->GetCollectible();
        const auto second = ref->GetCollectible();
        EXPECT_EQ(first, second) << ref->name();
    }
}

// A breakable in the open hall with the pick-ups it throws.
class BreakableMatchTest : public ResourceEffectsMatchTest {
  protected:
    // The root is switched off while it is put together and on again at the end, so the component
    // wakes with its collider, bodies and pick-ups in place. T may be a derived prop such as
    // Chest.
    template <class T = BreakableObject>
    T* MakeBreakable(const std::vector<std::string>& kinds) {
        auto* root = engine::GameObject::Create("Crate");
        root->transform()->SetPositionAndRotation({0, 0, kHallZ}, engine::Quat(glm::radians(Vec3(0, 0, 0))));
        root->SetActive(false);
        auto* box = root->AddComponent<engine::BoxCollider>();
        box->setCenter({0, 0.5f, 0});
        box->setSize({1, 1, 1});
        auto* piece = engine::GameObject::Create("Lid", root->transform());
        piece->transform()->setLocalPosition({0, 0.9f, 0});
        piece->transform()->setLocalScale({0.9f, 0.2f, 0.9f});
        piece->AddComponent<engine::BoxCollider>();
        auto* body = piece->AddComponent<engine::Rigidbody>();
        // A kinematic lid stays put until the break releases it.
        body->setIsKinematic(true);
        auto* b = root->AddComponent<T>();
        b->collider = box;
        b->rigidbodies.emplace_back(body);
        for (const std::string& k : kinds)
            b->collectibleParameters.emplace_back(Parameter(k));
        root->SetActive(true);
        return b;
    }
    // The ring angles of the thrown pick-ups, from the back of the prop (the -z side).
    std::vector<float> ThrownAngles(size_t from) {
        std::vector<float> angles;
        const auto& list = Level()->collectibles;
        // The caller passes the list's size from before the break, so just the thrown pick-ups are
        // measured.
        for (size_t i = from; i < list.size(); ++i) {
            const Vec3 d = list[i]->transform()->position() - Vec3(0, 0, kHallZ);
            // The difference of two angles can be negative. Adding 720 before the remainder brings
            // it into 0 to 360: -90 becomes 630 and then 270.
            float a = VectorUlti::GetAngleFromVector(d) - VectorUlti::GetAngleFromVector(Vec3(0, 0, -1));
            angles.push_back(std::fmod(a + 720.f, 360.f));
        }
        return angles;
    }
};

TEST_F(BreakableMatchTest, TheRingOfPickUpsKeysAndLoadingAndWholeAgain) {
    StartMatch();
    struct Case {
        std::vector<std::string> kinds;
        bool keyTaken;
        bool loading;
        std::vector<float> angles;
    };
    // Four pick-ups share the circle in steps of 90 degrees. With the key already taken, it is
    // left out but keeps its place: two entries give steps of 180, and the gold stays at 180.
    // During loading nothing is thrown, although the prop still breaks.
    const std::vector<Case> cases = {
        {{"Gold", "Gold", "Gold", "Gold"}, false, false, {0, 90, 180, 270}},
        {{"Key", "Gold"}, true, false, {180}},
        {{"Gold", "Gold"}, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kinds.size() * 10 + c.keyTaken);
        gm->DataLevel.isKeyCollected = c.keyTaken;
        // The flag is raised just for the break and cleared before the clock moves, so the rest of
        // the game does not run as if a level were loading.
        gm->IsLevelLoading = c.loading;
        BreakableObject* b = MakeBreakable(c.kinds);
        const size_t before = Level()->collectibles.size();
        b->Break({0, 1, kHallZ + 3});
        gm->IsLevelLoading = false;
        EXPECT_TRUE(b->IsBroken());
        EXPECT_FALSE(b->rigidbodies[0]->isKinematic());
        StepSeconds(1.2);
        const std::vector<float> angles = ThrownAngles(before);
        ASSERT_EQ(angles.size(), c.angles.size());
        // The landing points are snapped to the mesh round the hall's desks.
        for (size_t i = 0; i < angles.size(); ++i)
            EXPECT_NEAR(angles[i], c.angles[i], 20) << i;
        // Switching the prop off and on is how it becomes whole again: the lid is held once more
        // and returns to its height of 0.9.
        b->gameObject()->SetActive(false);
        b->gameObject()->SetActive(true);
        EXPECT_FALSE(b->IsBroken());
        EXPECT_TRUE(b->rigidbodies[0]->isKinematic());
        EXPECT_NEAR(b->rigidbodies[0]->transform()->localPosition().y, 0.9f, 1e-4f);
        // The next case builds its prop on the same spot, so this one is destroyed and a frame is
        // stepped first.
        engine::Object::Destroy(b->gameObject());
        Step();
    }
    gm->DataLevel.isKeyCollected = false;
}

TEST(BreakableRing, StepsInWholeDegrees) {
    struct Case {
        size_t count;
        int step;
    };
    // The step is a whole-number division of 360. Seven pick-ups give 51, the fraction being
    // dropped, so the ring covers 357 degrees.
    for (Case c : {Case{1, 360}, Case{4, 90}, Case{7, 51}, Case{360, 1}})
        EXPECT_EQ(BreakableObject::RingStep(c.count), c.step) << c.count;
}

TEST_F(BreakableMatchTest, BrokenPiecesShrinkAwayButAChestsKeepTheirSize) {
    StartMatch();
    BreakableObject* crate = MakeBreakable({});
    Chest* chest = MakeBreakable<Chest>({});
    // Moved 4 m aside before it is broken, so the two props do not stand inside each other.
    chest->transform()->setPosition({4, 0, kHallZ});
    crate->Break({0, 1, kHallZ + 3});
    chest->Break({4, 1, kHallZ + 3});
    StepSeconds(BreakableObject::ShrinkDelay + BreakableObject::ShrinkTime + 0.2);
    // Both lids start at a scale of 0.9. After the delay and the shrinking time the crate's is at
    // zero, while the chest's still has its first size.
    EXPECT_NEAR(crate->rigidbodies[0]->transform()->localScale().x, 0, 1e-3f);
    EXPECT_NEAR(chest->rigidbodies[0]->transform()->localScale().x, 0.9f, 1e-3f);
}

}  // namespace
