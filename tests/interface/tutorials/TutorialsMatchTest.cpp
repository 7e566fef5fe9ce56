// The tutorial hints of the game's own tutorial levels and the controls overlay of the match
// screen, on the real master scene with a stepped clock: touches and the joystick go through
// the input system only.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "core/hub/EventBroker.h"
#include "core/match/CharactersContainer.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "interface/tutorials/BabyTuts.h"
#include "interface/tutorials/JumpTuts.h"
#include "interface/tutorials/MoveTuts.h"
#include "interface/tutorials/StartTuts.h"
#include "interface/tutorials/TutHand.h"
#include "interface/tutorials/Tutorial_HowToKill.h"
#include "interface/tutorials/UITutorials.h"
#include "tests/scenarios/OfficeMatchSupport.h"

namespace {

using engine::Input;
using engine::Vec2;
using engine::Vec3;

class TutorialsMatchTest : public coretest::OfficeMatchTestBase {
  protected:
    void SetUp() override {
        OfficeMatchTestBase::SetUp();
        engine::ui::Screen::SetSize(1280, 720);
    }
    // The saved record on tutorial level `level` at displayed level `display`.
    static void SaveTutorial(int level, int display) {
        engine::PlayerPrefs::SetString("DataLevel",
                                       R"({"level":)" + std::to_string(level) +
                                           R"(,"levelType":1,"levelCountToBonus":5,)"
                                           R"("bonusStepInterstitialIndex":0,"bonusLevelIndex":0,)"
                                           R"("displayLevel":)" +
                                           std::to_string(display) + R"(,"isKeyCollected":false})");
    }
    // Loads the master scene and steps until the named level is in LOBBY.
    void Open(const std::string& scene) {
        engine::SceneManager::LoadScene(1);
        WaitForLobby();
        ASSERT_NE(Level(), nullptr);
        ASSERT_EQ(Level()->gameObject()->scene()->name(), scene);
        EventBroker* broker = EventBroker::Instance();
        ASSERT_NE(broker, nullptr);
        broker->OnTurnOffFPSTuts.AddListener(gm, [this] { ++turnOffs; });
        broker->OnShowTutJump.AddListener(gm, [this] { ++jumpHints; });
    }
    void WaitForLobby() {
        for (int i = 0; i < 1200; ++i) {
            Step();
            gm = GameManager::Instance();
            if (gm && gm->CurrentLevelManager() && State() == GameState::LOBBY && !gm->IsLevelLoading) break;
        }
    }
    // Starts the level and steps until the role display is over.
    void StartUntilRoleShown() {
        gm->StartCurrentLevel();
        for (int i = 0; i < 600 && State() != GameState::SHOW_ROLE; ++i)
            Step();
        ASSERT_EQ(State(), GameState::SHOW_ROLE);
        for (int i = 0; i < 600 && State() == GameState::SHOW_ROLE; ++i)
            Step();
        ASSERT_NE(State(), GameState::SHOW_ROLE);
    }
    // A finger pressed and lifted on the look half of the screen.
    void Touch() {
        const int finger = Input::AcquireFingerId();
        Input::InjectTouchDown(finger, {900, 300});
        Step();
        Input::InjectTouchUp(finger, {900, 300});
        Step(2);
    }
    UITutorials* Overlay() const { return engine::FindObjectOfType<UITutorials>(true); }
    bool OverlayShown() const {
        UITutorials* o = Overlay();
        return o && o->gameObject()->activeInHierarchy() && o->transform()->childCount() == 2 &&
               o->transform()->GetChild(0)->gameObject()->activeInHierarchy() &&
               o->transform()->GetChild(1)->gameObject()->activeInHierarchy();
    }
    template <class T>
    static bool HintShown(int child = 0) {
        T* t = engine::FindObjectOfType<T>(true);
        return t && t->transform()->childCount() > child &&
               t->transform()->GetChild(child)->gameObject()->activeInHierarchy();
    }
    void Place(Character* c, const Vec3& at, float yaw) {
        c->BeginReTransform();
        c->transform()->SetPositionAndRotation(at, engine::Quat(glm::radians(Vec3(0, yaw, 0))));
        c->EndReTransform();
        engine::Physics::SyncTransforms();
    }

    int turnOffs = 0;
    int jumpHints = 0;
};

// Displayed level 1: the overlay waits a second after the role display (an earlier touch does
// nothing), the next touch closes it and starts the quest once; a lost and retried level shows
// it again and starts the quest again.
TEST_F(TutorialsMatchTest, TheOverlayClosesOnTheFirstTouchAfterItsSecondAndComesBackOnARetry) {
    SaveTutorial(1, 1);
    Open("Tutorial1");
    ASSERT_NE(Overlay(), nullptr);
    StartUntilRoleShown();
    EXPECT_FALSE(OverlayShown());
    StepSeconds(0.5);
    Touch();
    EXPECT_EQ(turnOffs, 0) << "a touch in the first second does nothing";
    EXPECT_FALSE(OverlayShown());
    StepSeconds(0.5);
    EXPECT_TRUE(OverlayShown());
    Touch();
    EXPECT_EQ(turnOffs, 1);
    EXPECT_FALSE(Overlay()->gameObject()->activeSelf());
    Touch();
    EXPECT_EQ(turnOffs, 1) << "closed once";

    // Lose and load the same level again.
    StepSeconds(3);
    Level()->EndGame(LevelResult::Lose);
    StepSeconds(1);
    gm->LoadLevel();
    WaitForLobby();
    ASSERT_EQ(Level()->gameObject()->scene()->name(), "Tutorial1");
    EXPECT_FALSE(OverlayShown()) << "not in the lobby";
    StartUntilRoleShown();
    StepSeconds(1.05);
    EXPECT_TRUE(OverlayShown());
    Touch();
    EXPECT_EQ(turnOffs, 2);
}

// Past displayed level 1 the quest starts by itself: the overlay never shows, and a touch
// does not start the quest a second time.
TEST_F(TutorialsMatchTest, PastDisplayedLevelOneTheOverlayStaysAway) {
    OpenOffice();
    EventBroker::Instance()->OnTurnOffFPSTuts.AddListener(gm, [this] { ++turnOffs; });
    Play(Role::Human);
    StepSeconds(1);
    EXPECT_FALSE(OverlayShown());
    Touch();
    EXPECT_EQ(turnOffs, 0);
}

// The start hint shows at level start and hides on the quest's end, when the move hint shows;
// the move hint stays after a loss and goes after a win.
TEST_F(TutorialsMatchTest, StartAndMoveHintsFollowTheQuestAndTheResult) {
    struct Case {
        LevelResult result;
        bool moveHintAfter;
    };
    for (Case c : {Case{LevelResult::Lose, true}, Case{LevelResult::Win, false}}) {
        SCOPED_TRACE(c.result == LevelResult::Win ? "win" : "lose");
        TearDown();
        SetUp();
        SaveTutorial(1, 1);
        Open("Tutorial1");
        ASSERT_NE(engine::FindObjectOfType<StartTuts>(true), nullptr);
        ASSERT_NE(engine::FindObjectOfType<MoveTuts>(true), nullptr);
        EXPECT_FALSE(HintShown<StartTuts>());
        StartUntilRoleShown();
        EXPECT_TRUE(HintShown<StartTuts>());
        EXPECT_FALSE(HintShown<MoveTuts>());
        EventBroker::Instance()->EmitSideQuestCompleteEvent();
        EXPECT_FALSE(HintShown<StartTuts>());
        EXPECT_TRUE(HintShown<MoveTuts>());
        StepSeconds(4);
        ASSERT_EQ(State(), GameState::IN_GAME);
        Level()->EndGame(c.result);
        Step(3);
        EXPECT_NE(State(), GameState::IN_GAME);
        EXPECT_EQ(HintShown<MoveTuts>(), c.moveHintAfter);
    }
}

// Walking into a jump zone with the joystick raises the jump hint once; a bot raises nothing.
TEST_F(TutorialsMatchTest, TheJumpZoneRaisesItsHintOnceForThePlayerOnly) {
    SaveTutorial(1, 1);
    Open("Tutorial1");
    std::vector<JumpTuts*> zones = engine::FindObjectsOfType<JumpTuts>();
    ASSERT_FALSE(zones.empty());
    JumpTuts* zone = zones.front();
    StartUntilRoleShown();
    StepSeconds(4);
    ASSERT_EQ(State(), GameState::IN_GAME);
    Character* player = Level()->Player();
    ASSERT_NE(player, nullptr);
    const Vec3 centre = zone->transform()->position();

    // A bot put into the zone.
    Character* bot = gm->CharacterPool()->GetCharacter(Role::Sword, false);
    ASSERT_NE(bot, nullptr);
    bot->SetRole(Role::Sword);
    Level()->SetUpCharacter(bot, centre - Vec3(0, 0, 4));
    Level()->characters.emplace_back(bot);
    Step(2);
    Place(bot, centre, 0);
    Step(10);
    EXPECT_EQ(jumpHints, 0);
    EXPECT_FALSE(zone->isShowTuts);

    // The player, facing the zone from 2.5 m (the joystick pushed up walks towards -z), walks
    // in; put out and in again, it raises nothing more.
    Place(player, centre + Vec3(0, 0, 2.5f), 0);
    Input::InjectTouchDown(0, {200, 500});
    Step();
    Input::InjectTouchMove(0, {200, 350});
    for (int i = 0; i < 120 && jumpHints == 0; ++i)
        Step();
    Input::InjectTouchUp(0, {200, 350});
    Step();
    EXPECT_EQ(jumpHints, 1);
    EXPECT_TRUE(zone->isShowTuts);
    Place(player, centre + Vec3(0, 0, 2.5f), 0);
    Step(5);
    Place(player, centre, 0);
    Step(5);
    EXPECT_EQ(jumpHints, 1) << "once per zone";
}

// Tutorial2's baby hints start hidden at displayed level 1 and shown at later levels; the
// baby in its crib hides them.
TEST_F(TutorialsMatchTest, BabyHintsByDisplayedLevelAndGoneWithTheBabyInItsCrib) {
    for (int display : {1, 2}) {
        SCOPED_TRACE(display);
        TearDown();
        SetUp();
        SaveTutorial(2, display);
        Open("Tutorial2");
        BabyTuts* hints = engine::FindObjectOfType<BabyTuts>(true);
        ASSERT_NE(hints, nullptr);
        Step(2);
        EXPECT_EQ(HintShown<BabyTuts>(0), display != 1);
        EXPECT_EQ(HintShown<BabyTuts>(1), display != 1);
        EventBroker::Instance()->EmitPutBabyToCrib();
        EXPECT_FALSE(hints->gameObject()->activeSelf());
    }
}

// The pointing hand of the control canvas runs along its points while play waits for a first
// move, hides in the first frame of a joystick drag, and starts its round again when shown.
TEST_F(TutorialsMatchTest, ThePointingHandLoopsUntilTheFirstJoystickDrag) {
    SaveTutorial(1, 1);
    Open("Tutorial1");
    TutHand* tut = engine::FindObjectOfType<TutHand>(true);
    ASSERT_NE(tut, nullptr);
    ASSERT_TRUE(tut->transHands);
    StartUntilRoleShown();
    for (int i = 0; i < 600 && State() != GameState::IN_GAME; ++i)
        Step();
    ASSERT_EQ(State(), GameState::IN_GAME);
    ASSERT_TRUE(tut->gameObject()->activeInHierarchy()) << "shown with the controls";
    ASSERT_EQ(tut->paths.size(), 3u);
    engine::Transform* hand = tut->transHands.get();
    auto near = [](const Vec3& a, const Vec3& b) { return glm::length(a - b) < 2.f; };
    // Within any 2 s the hand passes every point of its path.
    std::vector<float> closest(tut->paths.size(), 1e9f);
    for (int i = 0; i < 120; ++i) {
        Step();
        for (size_t p = 0; p < closest.size(); ++p)
            closest[p] = std::min(closest[p], glm::length(hand->position() - tut->paths[p]));
    }
    for (size_t p = 0; p < closest.size(); ++p)
        EXPECT_LT(closest[p], 3.f) << "point " << p;
    EXPECT_TRUE(tut->gameObject()->activeSelf()) << "waits for a move";

    // A touch on the look half is no move; the joystick's first dragged frame hides the hand.
    Touch();
    EXPECT_TRUE(tut->gameObject()->activeSelf());
    Input::InjectTouchDown(0, {200, 500});
    Step();
    EXPECT_TRUE(tut->gameObject()->activeSelf()) << "pressed, not yet dragged";
    Input::InjectTouchMove(0, {200, 420});
    Step();
    EXPECT_FALSE(tut->gameObject()->activeSelf());
    Input::InjectTouchUp(0, {200, 420});
    Step();

    // Shown again: from the start of its round.
    tut->gameObject()->SetActive(true);
    Step();
    EXPECT_LT(tut->tween.Elapsed(), 0.1f);
    EXPECT_TRUE(near(hand->position(), tut->paths.front()));
}

// The how-to-kill hand on Tutorial1: each entry into play resets it and plays it (grown in and
// opaque by 0.7 s, at the right by 2.0 s, back at the left, large and clear by 2.7 s), again
// every 4.7 s; only a release in the very frame of a replay ends the replays; the end of play
// hides the text.
TEST_F(TutorialsMatchTest, TheHowToKillHandPlaysAndReplaysUntilAReleaseInAReplayFrame) {
    SaveTutorial(1, 1);
    Open("Tutorial1");
    Tutorial_HowToKill* tut = engine::FindObjectOfType<Tutorial_HowToKill>(true);
    ASSERT_NE(tut, nullptr);
    ASSERT_TRUE(tut->handRectTransform && tut->handImg && tut->text && tut->action);
    engine::ui::RectTransform* hand = tut->handRectTransform.get();
    auto x = [&] { return hand->anchoredPosition().x; };
    auto scale = [&] { return hand->localScale().x; };
    auto alpha = [&] { return tut->handImg->color.a; };
    EXPECT_FALSE(tut->text->gameObject()->activeSelf());
    StartUntilRoleShown();
    int frame = 0;
    while (State() != GameState::IN_GAME && frame++ < 600)
        Step();
    ASSERT_EQ(State(), GameState::IN_GAME);
    const int entered = engine::Time::frameCount();
    EXPECT_TRUE(tut->text->gameObject()->activeSelf());

    StepSeconds(0.35);
    EXPECT_GT(scale(), 1.f);
    EXPECT_LT(scale(), 3.f);
    EXPECT_GT(alpha(), 0.f);
    EXPECT_LT(alpha(), 1.f);
    EXPECT_FLOAT_EQ(x(), -200.f);
    StepSeconds(0.5);  // 0.85 s: inside the pause
    EXPECT_NEAR(scale(), 1.f, 1e-4f);
    EXPECT_NEAR(alpha(), 1.f, 1e-4f);
    StepSeconds(0.3);  // 1.15 s: swiping
    EXPECT_GT(x(), -200.f);
    EXPECT_LT(x(), 200.f);
    StepSeconds(0.95);  // 2.1 s
    EXPECT_NEAR(x(), 200.f, 1e-3f);
    StepSeconds(0.7);  // 2.8 s
    EXPECT_NEAR(x(), -200.f, 1e-3f);
    EXPECT_NEAR(scale(), 3.f, 1e-4f);
    EXPECT_NEAR(alpha(), 0.f, 1e-4f);

    // A release at 3 s is outside a replay's frame: the hand plays again at 4.7 s. The frame of
    // a restart is the one where the sequence's elapsed time drops.
    StepSeconds(0.15);
    Input::InjectTouchDown(0, {900, 300});
    Step(3);
    Input::InjectTouchUp(0, {900, 300});
    Step();
    engine::tween::Sequence& seq = tut->action->sequence;
    auto stepUntilRestart = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            const float before = seq.Elapsed();
            Step();
            if (seq.Elapsed() < before) return engine::Time::frameCount();
        }
        return -1;
    };
    const int replayed = stepUntilRestart(120);
    ASSERT_NE(replayed, -1) << "no replay";
    const int period = replayed - entered;
    EXPECT_NEAR(period / 60.0, 4.7, 0.05);

    // A release seen in the frame of the next replay ends the replays.
    Step(period - 4);
    Input::InjectTouchDown(0, {900, 300});
    Step(3);
    Input::InjectTouchUp(0, {900, 300});
    ASSERT_EQ(engine::Time::frameCount() + 1, replayed + period);
    EXPECT_EQ(stepUntilRestart(2 * period), -1) << "the replays go on";
    EXPECT_NEAR(scale(), 3.f, 1e-4f);

    // Leaving play hides the text and resets the hand.
    Level()->EndGame(LevelResult::Lose);
    Step(2);
    EXPECT_NE(State(), GameState::IN_GAME);
    EXPECT_FALSE(tut->text->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(x(), -200.f);
    EXPECT_FLOAT_EQ(alpha(), 0.f);
}

}  // namespace
