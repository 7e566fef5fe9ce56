#pragma once
// Holds every screen of the master scene and opens them for the game states and the other
// screens; drives the in-match overlays: the NextBot lens (a tinted screen overlay with an
// attack flash and a blood splash) and the shouts, short texts over the play field that hide
// themselves after a few seconds of real time.
#include <memory>
#include <string_view>

#include "core/data/RewardEndGame.h"
#include "core/data/ScreenLensMaterial.h"
#include "core/data/TypeEquipment.h"
#include "core/hub/IScreens.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interface/endgame/PopupRewardEndGame.h"
#include "interface/endgame/PopupShowRewards.h"
#include "interface/endgame/UiLose.h"
#include "interface/endgame/UiWin.h"
#include "interface/lobby/LuckyWheel.h"
#include "interface/lobby/PopupChestKey.h"
#include "interface/lobby/ShopCharacter.h"
#include "interface/lobby/UIUpgrade.h"
#include "interface/lobby/UiMainLobby.h"
#include "interface/lobby/UiShopEvent.h"
#include "interface/lobby/UiTop.h"
#include "interface/match/PlayerHUD.h"
#include "interface/match/PopupChangeRole.h"
#include "interface/match/PopupChooseRole.h"
#include "interface/match/ReloadGun.h"
#include "interface/match/UILevelInfo.h"
#include "interface/match/UIPauseGame.h"
#include "interface/match/UiLeaderBoardIngame.h"
#include "interface/match/UiShowRole.h"

class ICharacter;

class UiController : public engine::Component, public IScreens {
  public:
    // The controller of the game's screens; null while there is no game.
    static UiController* Current();

    // ---- screens ----
    engine::Ref<::UiMainLobby> UiMainLobby;
    engine::Ref<::UiLose> UiLose;
    engine::Ref<::UiWin> UiWin;
    engine::Ref<ShopCharacter> ShopCharater;
    engine::Ref<::UiShowRole> UiShowRole;
    engine::Ref<::UiTop> UiTop;
    engine::Ref<UiLeaderBoardIngame> UiLeaderboard;
    engine::Ref<::PopupRewardEndGame> PopupRewardEndGame;
    engine::Ref<::PopupChestKey> PopupChestKey;
    engine::Ref<LuckyWheel> LuckeyWheel;
    engine::Ref<engine::GameObject> Loading;
    engine::Ref<engine::GameObject> ObjTutHand;
    engine::Ref<::PopupShowRewards> PopupShowRewards;
    engine::Ref<UILevelInfo> LevelInfoDisplay;
    engine::Ref<::PopupChooseRole> PopupChooseRole;
    engine::Ref<::UIUpgrade> UIUpgrade;
    engine::Ref<engine::GameObject> PopupNotiNoInternet;
    engine::Ref<engine::ui::Button> PauseButton;
    engine::Ref<::UIPauseGame> UIPauseGame;
    engine::Ref<::PlayerHUD> PlayerHUD;
    engine::Ref<ReloadGun> ReloadGunMinigame;
    engine::Ref<UiShopEvent> ShopEvent;
    engine::Ref<::PopupChangeRole> PopupChangeRole;

    // ---- in-match overlays ----
    // The shout line.
    engine::Ref<engine::ui::Text> Adlib;
    engine::Ref<engine::GameObject> CanvasController;
    engine::Ref<engine::GameObject> ObjJoyStick;
    engine::Ref<engine::GameObject> ObjTutorial;
    engine::Ref<engine::GameObject> Crosshair;
    engine::Ref<engine::GameObject> PlayerControllerCanvas;
    engine::Ref<engine::GameObject> UICoin;
    // The overlay whose image tints the screen while the player is the NextBot monster.
    engine::Ref<engine::GameObject> NextBotLens;
    // This controller's own copy of the lens image's material (made by Init).
    std::unique_ptr<ScreenLensMaterial> lenMaterial;
    // Parameter keys of "_Transparency" and "_Blood".
    const int lenTranparencyID;
    const int lenBloodID;

    UiController();

    // Listens for bots targeting the player and for kills, for the shouts.
    void Start() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    // Gives the lens image a material of its own (kept in lenMaterial).
    void Init();

    // ---- openers ----
    void OpenUiLose();
    void OpenUiWin(int gold);
    void OpenShopCharacter();
    void OpenUiShowRole();
    // Does nothing while the reward popup is shown (the new reward is dropped).
    void OpenPopupReward(const RewardEndGame& reward, TypeDialogReward type);
    void OpenPopupChestKey(const RewardEndGame& reward);
    void OpenLuckyWheel();
    void OpenLoading(bool isLoading);
    void OpenPopupChangeRole() override;
    void OpenShopEvent();
    void ShowPlayerHUD();
    // Only while the game state is IN_GAME.
    void OpenReloadGunMinigame();
    // OpenReloadGunMinigame after a shared wait of 0.5 s.
    void DelayOpenReloadGunMinigame();
    void ActiveTutorial(bool isActive);
    // Sets the notice active or inactive, only when that changes it.
    void ActivePopupNotiNoInternet(bool isActive);
    // Does nothing: the tutorial hand shows itself.
    void ActiveTutHand(bool isActive);

    // ---- lens ----
    void ShowNextBotLens();
    void HideNextBotLens();
    // "_Blood" 0, "_Transparency" 0.6.
    void InitNextbotLens();
    // The attack flash: the lens clears and comes back (0.2 s each way, by frame time).
    void AttackLenFX() override;
    // The blood splash: "_Blood" up to 1 and back to 0 (0.15 s each way, by frame time).
    void SplashBloodFX();

    // ---- shouts ----
    // Shows the text at a random whole font size from 90 to 109.
    void PlayAdlib(std::string_view content) override;
    void StopAdlib() override;
    void SetAdlibColor(const engine::Color& color) override;
    // A bot took the player as its target: one time in four, when no shout shows.
    void PlayWatchOutAdlib();
    void PlayKillBonusAdlib();
    void PlayDieBonusAdlib();
    // The player opened the wrong elevator; when no shout shows.
    void PlayNotValidElevAdlib() override;

    static constexpr engine::Color AdlibRed{1, 0, 0, 1};
    static constexpr engine::Color AdlibGreen{0, 1, 0, 1};

  private:
    void OnCharacterKill(ICharacter* killer, ICharacter* victim);
    bool AdlibShowing() const;
    // Shows a shout and hides it after `seconds` of real time.
    void Shout(std::string_view content, const engine::Color& color, float seconds);
    void SetLens(int id, float value);
    engine::Routine AttackLen();
    engine::Routine SplashBlood();
    engine::Routine DelayOpenReloadGun();
};
