#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/fsm/CurrentGameState.h"
#include "core/hub/CharacterEvents.h"
#include "core/hub/EventBroker.h"
#include "core/hub/ICharacter.h"
#include "engine/base/Hash.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interface/UiController.h"
#include "tests/core/ui/ScreensTestSupport.h"
#include "tests/support/LogCapture.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using testsupport::LogCapture;
using testsupport::LoggedText;

namespace {

using screenstest::QueueSource;
using screenstest::ScreensTest;

// The smallest character a kill event can carry. The role is the same for all of them, so the
// player flag is the only thing that tells a killer or victim apart.
struct FakeCharacter : ICharacter {
    explicit FakeCharacter(bool player) : player(player) {}
    Role GetRole() const override { return Role::Human; }
    bool IsPlayer() const override { return player; }
    bool player;
};

class UiControllerTest : public ScreensTest {
  protected:
    // The order matters: the broker exists before the controller starts and looks for events to
    // listen to, and the screens, the shout text and the lens are set before Init and the first
    // Step.
    void SetUp() override {
        ScreensTest::SetUp();
        engine::GameObject::Create("EventBroker")->AddComponent<EventBroker>();
        canvas = MakeCanvas("Canvas");
        ui = engine::GameObject::Create("UiController")->AddComponent<UiController>();
        ui->UiMainLobby = Screen<UiMainLobby>("UiMainLobby");
        ui->UiLose = Screen<UiLose>("UiLose");
        ui->UiWin = Screen<UiWin>("UiWin");
        ui->ShopCharater = Screen<ShopCharacter>("ShopCharacter");
        ui->UiShowRole = Screen<UiShowRole>("UiShowRole");
        ui->PopupRewardEndGame = Screen<PopupRewardEndGame>("PopupRewardEndGame");
        ui->PopupChestKey = Screen<PopupChestKey>("PopupChestKey");
        ui->LuckeyWheel = Screen<LuckyWheel>("LuckyWheel");
        ui->PopupChangeRole = Screen<PopupChangeRole>("PopupChangeRole");
        ui->ShopEvent = Screen<UiShopEvent>("UiShopEvent");
        ui->PlayerHUD = Screen<PlayerHUD>("PlayerHUD");
        ui->ReloadGunMinigame = Screen<ReloadGun>("ReloadGun");
        ui->Loading = Inactive("Loading");
        ui->ObjTutorial = Inactive("ObjTutorial");
        ui->PopupNotiNoInternet = Inactive("PopupNotiNoInternet");
        // The shout text begins on an inactive object, because its active flag is what the tests
        // read as a shout being shown.
        auto* adlib = Inactive("Adlib");
        ui->Adlib = adlib->AddComponent<engine::ui::Text>();
        auto* lens = Inactive("NextBotLens");
        // The lens test expects to find this material name again on the controller's lenMaterial.
        lens->AddComponent<engine::ui::Image>()->material = "Materials/NextBotLens";
        ui->NextBotLens = lens;
        ui->Init();
        Step();  // the controller starts and listens
    }
    // A provider set by a test may capture that test's local variables by reference, so it is
    // removed before anything else is torn down.
    void TearDown() override {
        CurrentGameState::SetProvider(nullptr);
        ScreensTest::TearDown();
    }
    // The component is added to an object that is already inactive, so the screen begins closed
    // and an opener has to activate it.
    template <class T>
    T* Screen(const std::string& name) {
        return Inactive(name)->AddComponent<T>();
    }
    engine::GameObject* Inactive(const std::string& name) {
        auto* g = MakeChild(name, canvas);
        g->SetActive(false);
        return g;
    }
    bool Shouting() const { return ui->Adlib->gameObject()->activeSelf(); }
    // Reads the value back from the material by the hash of the parameter's name, so it sees what
    // a shader would be given.
    float Lens(const char* parameter) const {
        return ui->lenMaterial->GetFloat(engine::StringToHash(parameter));
    }

    engine::GameObject* canvas = nullptr;
    UiController* ui = nullptr;
};

// Every opener runs through the same checks: shown, active, announced once and in front. UiLose,
// the first case, is created second on the canvas with many siblings after it, so it is last only
// if opening moves it there.
TEST_F(UiControllerTest, EveryOpenerShowsItsScreen) {
    struct Case {
        const char* opener;
        std::function<void()> open;
        std::function<UICanvas*()> screen;
    };
    // The getters return the common base UICanvas, which lets one loop check screens of different
    // types.
    const std::vector<Case> cases = {
        {"OpenUiLose", [&] { ui->OpenUiLose(); }, [&] { return ui->UiLose.get(); }},
        {"OpenUiWin", [&] { ui->OpenUiWin(100); }, [&] { return ui->UiWin.get(); }},
        {"OpenShopCharacter", [&] { ui->OpenShopCharacter(); }, [&] { return ui->ShopCharater.get(); }},
        {"OpenUiShowRole", [&] { ui->OpenUiShowRole(); }, [&] { return ui->UiShowRole.get(); }},
        {"OpenPopupReward", [&] { ui->OpenPopupReward(RewardEndGame{}, TypeDialogReward::LUCKY_WHEEL); },
         [&] { return ui->PopupRewardEndGame.get(); }},
        {"OpenPopupChestKey", [&] { ui->OpenPopupChestKey(RewardEndGame{}); },
         [&] { return ui->PopupChestKey.get(); }},
        {"OpenLuckyWheel", [&] { ui->OpenLuckyWheel(); }, [&] { return ui->LuckeyWheel.get(); }},
        {"OpenPopupChangeRole", [&] { ui->OpenPopupChangeRole(); },
         [&] { return ui->PopupChangeRole.get(); }},
        {"OpenShopEvent", [&] { ui->OpenShopEvent(); }, [&] { return ui->ShopEvent.get(); }},
        {"ShowPlayerHUD", [&] { ui->ShowPlayerHUD(); }, [&] { return ui->PlayerHUD.get(); }},
    };
    for (const Case& c : cases) {
        UICanvas* s = c.screen();
        int opened = 0;
        // Counts the openings, so an opener that showed its screen twice would fail with 2.
        s->ActionOpen = [&] { ++opened; };
        c.open();
        EXPECT_TRUE(s->IsShow()) << c.opener;
        EXPECT_TRUE(s->gameObject()->activeSelf()) << c.opener;
        EXPECT_EQ(opened, 1) << c.opener;
        // Opened last: in front of the other screens.
        EXPECT_EQ(s->transform()->GetSiblingIndex(), canvas->transform()->childCount() - 1) << c.opener;
        // Closing by the back button leaves the canvas clear for the next case and checks that
        // each screen can be closed that way.
        s->OnBackPressed();
        EXPECT_FALSE(s->gameObject()->activeSelf()) << c.opener;
        // The callback holds a reference to this round's counter, which ends with the round, so it
        // must not stay on the screen.
        s->ActionOpen = nullptr;
    }
}

TEST_F(UiControllerTest, TheRewardPopupIsNotOpenedAgainWhileItIsShown) {
    int opened = 0;
    ui->PopupRewardEndGame->ActionOpen = [&] { ++opened; };
    ui->OpenPopupReward(RewardEndGame{TypeEquipment::HAT, 3, 0, 200}, TypeDialogReward::LUCKY_WHEEL);
    // UiLose is now the last child. If the second request below reached the popup, the popup would
    // move past it.
    ui->UiLose->Show(true, true);  // another screen comes in front
    ui->OpenPopupReward(RewardEndGame{TypeEquipment::SKIN, 1, 0, 200}, TypeDialogReward::END_GAME);
    EXPECT_EQ(opened, 1);
    // Dropped altogether: not even brought to the front.
    EXPECT_LT(ui->PopupRewardEndGame->transform()->GetSiblingIndex(),
              ui->UiLose->transform()->GetSiblingIndex());
}

TEST_F(UiControllerTest, TheReloadScreenOpensOnlyInGameAndTheDelayedOpenerWaitsHalfASecond) {
    // No state provider is set yet, so the game counts as being in the lobby and the direct opener
    // refuses.
    ui->OpenReloadGunMinigame();
    EXPECT_FALSE(ui->ReloadGunMinigame->IsShow());  // LOBBY
    GameState state = GameState::IN_GAME;
    // The provider reads the local variable by reference, so assigning to state later changes what
    // the controller sees without a new provider.
    CurrentGameState::SetProvider([&] { return state; });
    ui->DelayOpenReloadGunMinigame();
    // The two waits add up to 0.45 s and then 0.55 s, one on each side of the half second.
    StepSeconds(0.45);
    EXPECT_FALSE(ui->ReloadGunMinigame->IsShow());
    StepSeconds(0.1);
    EXPECT_TRUE(ui->ReloadGunMinigame->IsShow());

    ui->ReloadGunMinigame->OnBackPressed();
    // The state is END_GAME for the whole wait, so even a full second, twice the delay, must not
    // open the screen.
    state = GameState::END_GAME;
    ui->DelayOpenReloadGunMinigame();
    StepSeconds(1);
    EXPECT_FALSE(ui->ReloadGunMinigame->IsShow());
}

TEST_F(UiControllerTest, ObjectSwitchesSetTheirObjects) {
    ui->OpenLoading(true);
    EXPECT_TRUE(ui->Loading->activeSelf());
    ui->OpenLoading(false);
    EXPECT_FALSE(ui->Loading->activeSelf());
    ui->ActiveTutorial(true);
    EXPECT_TRUE(ui->ObjTutorial->activeSelf());
    ui->ActivePopupNotiNoInternet(true);
    EXPECT_TRUE(ui->PopupNotiNoInternet->activeSelf());
    // Asking twice for the same state keeps it: the switch sets the flag and does not toggle it.
    ui->ActivePopupNotiNoInternet(true);
    EXPECT_TRUE(ui->PopupNotiNoInternet->activeSelf());
    ui->ActivePopupNotiNoInternet(false);
    EXPECT_FALSE(ui->PopupNotiNoInternet->activeSelf());
    ui->ActiveTutHand(true);  // does nothing

    // A missing screen is logged and skipped.
    ui->UiLose = nullptr;
    // Capturing begins just before the call, so the single expected line can only come from this
    // opener.
    LogCapture log;
    ui->OpenUiLose();
    EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("no screen set in UiLose"))).Times(1));
}

TEST_F(UiControllerTest, AKillByThePlayerShoutsGreenForOneAndAHalfSecondsOfRealTime) {
    FakeCharacter player(true);
    FakeCharacter bot(false);
    // The killer comes first and the victim second.
    CharacterEvents::OnKill.Invoke(&player, &bot);
    ASSERT_TRUE(Shouting());
    const std::vector<std::string> kills = {"Fantastic!!!", "Divine!!!",    "Oh Yeah!!!",
                                            "Perfect!!!",   "Good Shot!!!", "Nice Shot!!!"};
    // The text is drawn at random here, so the test accepts any of the six.
    EXPECT_NE(std::find(kills.begin(), kills.end(), ui->Adlib->text()), kills.end()) << ui->Adlib->text();
    EXPECT_EQ(ui->Adlib->color, UiController::AdlibGreen);
    EXPECT_GE(ui->Adlib->fontSize(), 90);
    EXPECT_LE(ui->Adlib->fontSize(), 109);
    // The size must be a whole number, so the possible sizes are 90 to 109 with no fractions.
    EXPECT_EQ(ui->Adlib->fontSize(), static_cast<int>(ui->Adlib->fontSize()));

    // Real time: the shout hides even with the game frozen.
    engine::Time::setTimeScale(0);
    // Checked at 1.4 s and 1.6 s, on either side of the 1.5 s limit, while game time stands still.
    StepSeconds(1.4);
    EXPECT_TRUE(Shouting());
    StepSeconds(0.2);
    EXPECT_FALSE(Shouting());
}

TEST_F(UiControllerTest, TheFirstKillsTimerMayHideASecondKillsShoutEarly) {
    FakeCharacter player(true);
    FakeCharacter bot(false);
    CharacterEvents::OnKill.Invoke(&player, &bot);
    // The first shout's timer ends at 1.5 s. The second kill comes at 1 s, and the wait of 0.6 s
    // below reaches 1.6 s, so its shout is gone after 0.6 s instead of 1.5 s.
    StepSeconds(1);
    auto source = std::make_unique<QueueSource>();
    source->values = {3};  // the fourth text
    engine::Random::SetSource(std::move(source));
    CharacterEvents::OnKill.Invoke(&player, &bot);
    EXPECT_EQ(ui->Adlib->text(), "Perfect!!!");
    StepSeconds(0.6);  // the first timer ends
    EXPECT_FALSE(Shouting());
}

TEST_F(UiControllerTest, DeathOfThePlayerShoutsRedAndOtherKillsShoutNothing) {
    FakeCharacter player(true);
    FakeCharacter bot(false);
    FakeCharacter other(false);
    CharacterEvents::OnKill.Invoke(&bot, &other);
    // A kill may have no killer. With a victim other than the player it still says nothing.
    CharacterEvents::OnKill.Invoke(nullptr, &other);
    EXPECT_FALSE(Shouting());

    auto source = std::make_unique<QueueSource>();
    // Each shout draws its text first and its size second, the size being 90 plus the draw. The
    // first pair gives text 0 at size 90, the second pair text 2.
    source->values = {0, 0, 2, 0};  // text 0, font size 90; text 2
    engine::Random::SetSource(std::move(source));
    CharacterEvents::OnKill.Invoke(&bot, &player);
    EXPECT_EQ(ui->Adlib->text(), "Try harder!!!");
    EXPECT_EQ(ui->Adlib->color, UiController::AdlibRed);
    EXPECT_EQ(ui->Adlib->fontSize(), 90);
    StepSeconds(2.1);
    EXPECT_FALSE(Shouting());
    // A death without a killer still shouts, since only the victim decides here.
    CharacterEvents::OnKill.Invoke(nullptr, &player);
    EXPECT_EQ(ui->Adlib->text(), "Next time!!!");
}

TEST_F(UiControllerTest, WatchOutShoutsOneTimeInFourAndNeverOverAnotherShout) {
    EventBroker* hub = EventBroker::Instance();
    ASSERT_NE(hub, nullptr);
    auto source = std::make_unique<QueueSource>();
    // The random generator takes ownership of the source, so a plain pointer is kept to refill the
    // queue between events.
    QueueSource* queue = source.get();
    engine::Random::SetSource(std::move(source));
    // As fractions of 2^32, 0xBF000000 is 191/256, just under the 0.75 threshold, and 0xC0000100
    // is 0.75 plus 2^-24, just over it.
    const uint32_t below = 0xBF000000u;  // a draw of about 0.746: skipped
    const uint32_t above = 0xC0000100u;  // a draw of 0.75 and a little: shouts
    queue->values = {below};
    hub->EmitPlayerBeingTargetEvent();
    EXPECT_FALSE(Shouting());

    // The draws are used in the order chance, text, size: 90 + 5 gives the 95 checked below.
    queue->values = {above, 1, 5};  // index 1, font size 95
    hub->EmitPlayerBeingTargetEvent();
    ASSERT_TRUE(Shouting());
    EXPECT_EQ(ui->Adlib->text(), "Watch out!!!");
    EXPECT_EQ(ui->Adlib->color, UiController::AdlibRed);
    EXPECT_EQ(ui->Adlib->fontSize(), 95);

    // While a shout shows another watch-out, or the wrong elevator, says nothing.
    queue->values = {above, 0};
    // This draw passes the chance, so only the shout already showing can hold the new one back.
    hub->EmitPlayerBeingTargetEvent();
    ui->PlayNotValidElevAdlib();
    EXPECT_EQ(ui->Adlib->text(), "Watch out!!!");
    StepSeconds(2.1);
    EXPECT_FALSE(Shouting());

    ui->PlayNotValidElevAdlib();
    EXPECT_EQ(ui->Adlib->text(), "Not this elevator!");
    // The elevator shout lasts longer than the others: still there at 2.9 s, gone at 3.1 s.
    StepSeconds(2.9);
    EXPECT_TRUE(Shouting());
    StepSeconds(0.2);
    EXPECT_FALSE(Shouting());

    // StopAdlib hides at once.
    ui->PlayAdlib("3");
    ui->StopAdlib();
    EXPECT_FALSE(Shouting());
}

TEST_F(UiControllerTest, LensShowsTintedFlashesAndSplashes) {
    ASSERT_NE(ui->lenMaterial, nullptr);
    EXPECT_EQ(ui->lenMaterial->name(), "Materials/NextBotLens");
    ui->ShowNextBotLens();
    EXPECT_TRUE(ui->NextBotLens->activeSelf());
    EXPECT_FLOAT_EQ(Lens("_Transparency"), 0.6f);
    EXPECT_FLOAT_EQ(Lens("_Blood"), 0.f);

    // Attack flash: down to 0 over 0.15 s, held to 0.2 s, back to 0.6.
    ui->AttackLenFX();
    std::vector<float> values;
    // One sample is taken after each step, so values[0] is already one step into the flash.
    for (int i = 0; i < 30; ++i) {
        Step();
        values.push_back(Lens("_Transparency"));
    }
    EXPECT_LT(values[2], 0.6f);
    EXPECT_FLOAT_EQ(values[9], 0.f);    // 0.15 s in
    EXPECT_GT(values[16], 0.f);         // rising again after 0.2 s
    EXPECT_FLOAT_EQ(values[29], 0.6f);  // done
    // The fall must be steady: no sample up to the tenth may be higher than the one before.
    for (size_t i = 1; i < 10; ++i)
        EXPECT_LE(values[i], values[i - 1]);

    // Blood splash: up to 1 (or a touch past) and back to exactly 0.
    ui->SplashBloodFX();
    // The top may fall between any two steps, so the highest sample is kept instead of checking a
    // fixed one.
    float peak = 0;
    for (int i = 0; i < 30; ++i) {
        Step();
        peak = std::max(peak, Lens("_Blood"));
    }
    EXPECT_GE(peak, 1.f);
    EXPECT_FLOAT_EQ(Lens("_Blood"), 0.f);

    ui->HideNextBotLens();
    EXPECT_FALSE(ui->NextBotLens->activeSelf());
}

TEST_F(UiControllerTest, ListenersDieWithTheController) {
    // The broker lives on its own object and survives, so both events below are still sent with
    // the controller gone.
    engine::Object::Destroy(ui->gameObject());
    // Gives the destruction a frame to take effect before the events are sent.
    Step();
    FakeCharacter player(true);
    FakeCharacter bot(false);
    CharacterEvents::OnKill.Invoke(&player, &bot);
    EventBroker::Instance()->EmitPlayerBeingTargetEvent();
    // A listener left behind would be called on a destroyed controller; a count of 0 shows that
    // none is.
    EXPECT_EQ(CharacterEvents::OnKill.listenerCount(), 0);
}

}  // namespace
