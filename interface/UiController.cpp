/*
 * Opens screens on request and plays two timed overlays above the match: a lens driven through
 * material parameters and short shouted texts. Openers go through two small helpers that log and
 * give up when a screen reference is empty, so an incomplete scene loses a screen and the game
 * goes on. Start subscribes to the targeting and kill events, whose handlers end in Shout, while
 * the lens effects are coroutines that write through SetLens. Init has to run before those effects
 * can be seen, because SetLens ignores writes until a material exists.
 */
#include "interface/UiController.h"

#include <algorithm>
#include <string>

#include "core/fsm/CurrentGameState.h"
#include "core/hub/CharacterEvents.h"
#include "core/hub/EventBroker.h"
#include "core/hub/ICharacter.h"
#include "core/hub/IGame.h"
#include "core/hub/Yielders.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Hash.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace {
// The position in this list is also the number handed to PlayKillAdlibSound, and the draw in
// PlayKillBonusAdlib is bounded by a literal 6. Adding, removing or moving a text means changing
// that bound and keeping the sounds in step.
constexpr const char* kKillTexts[] = {"Fantastic!!!", "Divine!!!",    "Oh Yeah!!!",
                                      "Perfect!!!",   "Good Shot!!!", "Nice Shot!!!"};
constexpr const char* kDieTexts[] = {"Try harder!!!", "Uh Oh!!!", "Next time!!!"};
constexpr const char* kAlertTexts[] = {"Go go go!!!", "Watch out!!!"};

// Shows a screen the way every opener does; false (logged) when the screen is not set.
template <class T>
T* Open(const engine::Ref<T>& screen, const char* field) {
    T* s = screen.get();
    if (!s) {
        engine::Log::Warning("UiController: no screen set in ", field);
        return nullptr;
    }
    // Shown before it is returned, so callers that chain Init, such as OpenUiWin, fill a screen
    // that is already open.
    s->Show(true, true);
    return s;
}

// Looks the screen up without showing it, for openers that must act before Show or that only
// switch an object on and off.
template <class T>
T* Get(const engine::Ref<T>& screen, const char* field) {
    T* s = screen.get();
    if (!s) engine::Log::Warning("UiController: no screen set in ", field);
    return s;
}
}  // namespace

UiController::UiController()
    : lenTranparencyID(engine::StringToHash("_Transparency")), lenBloodID(engine::StringToHash("_Blood")) {}

void UiController::Start() {
    if (EventBroker* hub = EventBroker::Instance()) {
        hub->OnPlayerBeingTargeted.AddListener(this, [this] { PlayWatchOutAdlib(); });
    } else {
        engine::Log::Warning("UiController: no event hub; no watch-out shouts");
    }
    CharacterEvents::OnKill.AddListener(
        this, [this](ICharacter* killer, ICharacter* victim) { OnCharacterKill(killer, victim); });
}

void UiController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("UiMainLobby", UiMainLobby);
    r.Field("UiLose", UiLose);
    r.Field("UiWin", UiWin);
    r.Field("ShopCharater", ShopCharater);
    r.Field("UiShowRole", UiShowRole);
    r.Field("UiTop", UiTop);
    r.Field("UiLeaderboard", UiLeaderboard);
    r.Field("PopupRewardEndGame", PopupRewardEndGame);
    r.Field("PopupChestKey", PopupChestKey);
    r.Field("LuckeyWheel", LuckeyWheel);
    r.Field("Loading", Loading);
    r.Field("ObjTutHand", ObjTutHand);
    r.Field("PopupShowRewards", PopupShowRewards);
    r.Field("LevelInfoDisplay", LevelInfoDisplay);
    r.Field("PopupChooseRole", PopupChooseRole);
    r.Field("UIUpgrade", UIUpgrade);
    r.Field("PopupNotiNoInternet", PopupNotiNoInternet);
    r.Field("PauseButton", PauseButton);
    r.Field("UIPauseGame", UIPauseGame);
    r.Field("PlayerHUD", PlayerHUD);
    r.Field("ReloadGunMinigame", ReloadGunMinigame);
    r.Field("ShopEvent", ShopEvent);
    r.Field("PopupChangeRole", PopupChangeRole);
    r.Field("Adlib", Adlib);
    r.Field("CanvasController", CanvasController);
    r.Field("ObjJoyStick", ObjJoyStick);
    r.Field("ObjTutorial", ObjTutorial);
    r.Field("Crosshair", Crosshair);
    r.Field("PlayerControllerCanvas", PlayerControllerCanvas);
    r.Field("UICoin", UICoin);
    r.Field("NextBotLens", NextBotLens);
}

void UiController::RegisterMethods(engine::MethodTable& t) {
    t.Add("OpenUiLose", &UiController::OpenUiLose);
    t.Add("OpenShopCharacter", &UiController::OpenShopCharacter);
    t.Add("OpenUiShowRole", &UiController::OpenUiShowRole);
    t.Add("OpenLuckyWheel", &UiController::OpenLuckyWheel);
    t.Add("OpenLoading", &UiController::OpenLoading);
    t.Add("OpenPopupChangeRole", &UiController::OpenPopupChangeRole);
    t.Add("OpenShopEvent", &UiController::OpenShopEvent);
    t.Add("ShowPlayerHUD", &UiController::ShowPlayerHUD);
    t.Add("OpenReloadGunMinigame", &UiController::OpenReloadGunMinigame);
    t.Add("DelayOpenReloadGunMinigame", &UiController::DelayOpenReloadGunMinigame);
    t.Add("ActiveTutorial", &UiController::ActiveTutorial);
    t.Add("ActivePopupNotiNoInternet", &UiController::ActivePopupNotiNoInternet);
    t.Add("ActiveTutHand", &UiController::ActiveTutHand);
    t.Add("SplashBloodFX", &UiController::SplashBloodFX);
}

void UiController::Init() {
    engine::GameObject* lens = NextBotLens.get();
    engine::ui::Image* image = lens ? lens->GetComponent<engine::ui::Image>() : nullptr;
    // A missing lens object and a lens without an Image end the same way: no material is made, and
    // SetLens skips its writes while there is none.
    if (!image) {
        engine::Log::Warning("UiController: the NextBot lens has no image; the lens effects do nothing");
        return;
    }
    lenMaterial = std::make_unique<ScreenLensMaterial>(image->material);
}

// ---- openers ----

void UiController::OpenUiLose() {
    Open(UiLose, "UiLose");
}

void UiController::OpenUiWin(int gold) {
    // The leading :: names the global class, since inside this class UiWin means the field.
    if (::UiWin* s = Open(UiWin, "UiWin")) s->Init(gold);
}

void UiController::OpenShopCharacter() {
    Open(ShopCharater, "ShopCharater");
}

void UiController::OpenUiShowRole() {
    Open(UiShowRole, "UiShowRole");
}

void UiController::OpenPopupReward(const RewardEndGame& reward, TypeDialogReward type) {
    ::PopupRewardEndGame* popup = Get(PopupRewardEndGame, "PopupRewardEndGame");
    // Tested before Show because Init would overwrite the amount and mode of a reward the player
    // has not claimed yet.
    if (!popup || popup->IsShow()) return;
    popup->Show(true, true);
    popup->Init(reward, type);
}

void UiController::OpenPopupChestKey(const RewardEndGame& reward) {
    if (::PopupChestKey* s = Open(PopupChestKey, "PopupChestKey")) s->Init(reward);
}

void UiController::OpenLuckyWheel() {
    Open(LuckeyWheel, "LuckeyWheel");
}

void UiController::OpenLoading(bool isLoading) {
    if (engine::GameObject* loading = Get(Loading, "Loading")) loading->SetActive(isLoading);
}

void UiController::OpenPopupChangeRole() {
    Open(PopupChangeRole, "PopupChangeRole");
}

void UiController::OpenShopEvent() {
    UiShopEvent* shop = Get(ShopEvent, "ShopEvent");
    if (!shop) return;
    shop->Init();
    shop->Show(true, true);
}

void UiController::ShowPlayerHUD() {
    ::PlayerHUD* hud = Get(PlayerHUD, "PlayerHUD");
    if (!hud) return;
    hud->Init();
    hud->Show(true, true);
}

void UiController::OpenReloadGunMinigame() {
    // Checked at the moment of opening, so a request delayed by DelayOpenReloadGun is dropped when
    // the game has left IN_GAME during the 0.5 s wait.
    if (CurrentGameState::Get() != GameState::IN_GAME) return;
    if (ReloadGun* reload = Open(ReloadGunMinigame, "ReloadGunMinigame")) reload->Init();
}

void UiController::DelayOpenReloadGunMinigame() {
    StartCoroutine(DelayOpenReloadGun());
}

engine::Routine UiController::DelayOpenReloadGun() {
    co_await Yielders::Get(0.5f);
    OpenReloadGunMinigame();
}

void UiController::ActiveTutorial(bool isActive) {
    if (engine::GameObject* tutorial = Get(ObjTutorial, "ObjTutorial")) tutorial->SetActive(isActive);
}

void UiController::ActivePopupNotiNoInternet(bool isActive) {
    engine::GameObject* notice = Get(PopupNotiNoInternet, "PopupNotiNoInternet");
    if (notice && notice->activeSelf() != isActive) notice->SetActive(isActive);
}

void UiController::ActiveTutHand(bool) {}

// ---- lens ----

void UiController::ShowNextBotLens() {
    // The values are reset before the lens is switched on, so it does not appear with what an
    // earlier flash or splash left behind.
    InitNextbotLens();
    if (engine::GameObject* lens = Get(NextBotLens, "NextBotLens")) lens->SetActive(true);
}

void UiController::HideNextBotLens() {
    if (engine::GameObject* lens = Get(NextBotLens, "NextBotLens")) lens->SetActive(false);
}

void UiController::InitNextbotLens() {
    SetLens(lenBloodID, 0);
    SetLens(lenTranparencyID, 0.6f);
}

void UiController::SetLens(int id, float value) {
    if (lenMaterial) lenMaterial->SetFloat(id, value);
}

void UiController::AttackLenFX() {
    StartCoroutine(AttackLen());
}

// Fades the transparency from 0.6 to 0 over 0.15 s, holds it until 0.2 s, then does the same in
// reverse. At t = 0.075 the first half writes 0.3; the min keeps the ratio at 1 during the hold.
engine::Routine UiController::AttackLen() {
    float t = 0;
    for (;;) {
        t += engine::Time::deltaTime();
        SetLens(lenTranparencyID, engine::math::Lerp(0.6f, 0.f, std::min(t / 0.15f, 1.f)));
        if (t >= 0.2f) break;
        co_await engine::NextFrame;
    }
    // The overshoot is carried into the second half so that the flash keeps its total length:
    // leaving the first loop at t = 0.21 starts the second at 0.01.
    t -= 0.2f;
    for (;;) {
        co_await engine::NextFrame;
        t += engine::Time::deltaTime();
        SetLens(lenTranparencyID, engine::math::Lerp(0.f, 0.6f, std::min(t / 0.15f, 1.f)));
        // Tested after the write, so the last frame leaves the lens at its resting 0.6.
        if (t >= 0.2f) break;
    }
}

void UiController::SplashBloodFX() {
    StartCoroutine(SplashBlood());
}

engine::Routine UiController::SplashBlood() {
    float t = 0;
    for (;;) {
        t += engine::Time::deltaTime();
        SetLens(lenBloodID, t / 0.15f);
        if (t >= 0.15f) break;
        co_await engine::NextFrame;
    }
    t = 0;
    for (;;) {
        // Waiting first gives the peak value a frame on screen before the fall begins.
        co_await engine::NextFrame;
        t += engine::Time::deltaTime();
        // Leaves before writing, since 1 - t / 0.15 drops below 0 once t passes 0.15, for example
        // to -0.2 at t = 0.18. The line after the loop writes the exact 0.
        if (t >= 0.15f) break;
        SetLens(lenBloodID, 1.f - t / 0.15f);
    }
    SetLens(lenBloodID, 0);
}

// ---- shouts ----

void UiController::PlayAdlib(std::string_view content) {
    engine::ui::Text* adlib = Get(Adlib, "Adlib");
    if (!adlib) return;
    adlib->setText(std::string(content));
    adlib->setFontSize(static_cast<float>(engine::Random::Range(90, 110)));
    adlib->gameObject()->SetActive(true);
}

void UiController::StopAdlib() {
    if (engine::ui::Text* adlib = Adlib.get()) adlib->gameObject()->SetActive(false);
}

void UiController::SetAdlibColor(const engine::Color& color) {
    if (engine::ui::Text* adlib = Adlib.get()) adlib->color = color;
}

bool UiController::AdlibShowing() const {
    engine::ui::Text* adlib = Adlib.get();
    return adlib && adlib->gameObject()->activeSelf();
}

void UiController::Shout(std::string_view content, const engine::Color& color, float seconds) {
    if (engine::ui::Text* adlib = Adlib.get()) adlib->color = color;
    PlayAdlib(content);
    // The timer can outlive this controller, so the callback holds a Ref and checks it before use.
    engine::Ref<UiController> self = this;
    engine::tween::DelayedCall(
        seconds,
        [self] {
            if (UiController* controller = self.get()) controller->StopAdlib();
        },
        true, this);
}

void UiController::PlayWatchOutAdlib() {
    if (engine::Random::Range(0.f, 1.f) < 0.75f) return;
    // A warning gives way to a shout already on screen, whereas kill and death shouts replace it.
    if (AdlibShowing()) return;
    // One draw picks both the text and the sound, which keeps the two matched.
    int index = engine::Random::Range(0, 2);
    Shout(kAlertTexts[index], AdlibRed, 2.f);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayAlertAdlibSound(index);
}

void UiController::PlayKillBonusAdlib() {
    int index = engine::Random::Range(0, 6);
    Shout(kKillTexts[index], AdlibGreen, 1.5f);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayKillAdlibSound(index);
}

void UiController::PlayDieBonusAdlib() {
    int index = engine::Random::Range(0, 3);
    Shout(kDieTexts[index], AdlibRed, 2.f);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayDieAdlibSound(index);
}

void UiController::PlayNotValidElevAdlib() {
    if (AdlibShowing()) return;
    Shout("Not this elevator!", AdlibRed, 3.f);
}

void UiController::OnCharacterKill(ICharacter* killer, ICharacter* victim) {
    // The killer is looked at first and either pointer may be null, so one event gives at most one
    // shout. A null killer with the player as victim leads to the death shout.
    if (killer && killer->IsPlayer()) {
        PlayKillBonusAdlib();
    } else if (victim && victim->IsPlayer()) {
        PlayDieBonusAdlib();
    }
}

UiController* UiController::Current() {
    IGame* game = IGame::Instance();
    // Screens() is typed as the interface, so the cast gives null when the game holds another
    // implementation; callers have to check the result.
    return game ? dynamic_cast<UiController*>(game->Screens()) : nullptr;
}
