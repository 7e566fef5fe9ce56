/*
 * Runs the lobby's main screen: it lays out the Play button by level, opens the other windows
 * through UiController, starts the match and gives out the gift. Start binds the buttons and does
 * the first layout, and later calls to Show repeat the layout. The gift goes from the button to a
 * video request, whose callback ends in OnRewardGift; there it becomes an unlocked item or gold.
 */
#include "interface/lobby/UiMainLobby.h"
#include "core/ui/ScreenParts.h"

#include "core/data/PlayerDataManager.h"
#include "core/data/Profile.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "core/sound/SoundManager.h"
#include "core/ui/WaitingCanvas.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "interface/UiController.h"
#include "interface/lobby/RetryingVideoRequest.h"
#include "interface/lobby/UISetting.h"
#include "services/AdPlacement.h"

namespace {
using screenparts::ButtonSound;
using TovaskTeam::Sdk::Services::Ads::AdPlacement;

::UiController* Ui() {
    // Yields null without a game manager even if a controller exists, so the window buttons then
    // open nothing.
    IGame* gm = IGame::Instance();
    return gm ? ::UiController::Current() : nullptr;
}
// Among the items not unlocked and not a wheel prize, one drawn uniformly; -1 when none.
int DrawItem(const std::vector<DataShop>& items, TypeEquipment type) {
    PlayerDataManager* data = PlayerDataManager::Instance();
    std::vector<int> ids;
    for (const DataShop& item : items) {
        if (item.Has(TypeUnlockSkin::SPIN)) continue;
        // Without player data no item counts as unlocked, so only the wheel prizes are left out.
        if (data && data->GetUnlockSkin(type, item.idSkin)) continue;
        ids.push_back(item.idSkin);
    }
    if (ids.empty()) return -1;
    // The upper bound is exclusive: with ids {2, 4} the index is 0 or 1, so both are equally
    // likely and the index stays in range.
    return ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
}
}  // namespace

void UiMainLobby::Start() {
    Bind(btnHide, &UiMainLobby::OnClickBtnPlay);
    Bind(btnLuckySpin, &UiMainLobby::OnClickBtnSpin);
    Bind(btnShop, &UiMainLobby::OnClickBtnShopEvent);
    Bind(btnSetting, &UiMainLobby::OnClickBtnSetting);
    // What the scene binds on the lobby's other buttons.
    Bind(btnSkin, &UiMainLobby::OnClickShopSkin);
    Bind(btnGift, &UiMainLobby::OnClickBtnGift);
    Init();
}

void UiMainLobby::OnDestroy() {
    for (Binding& b : bindings_)
        if (engine::ui::Button* button = b.button.get()) button->onClick.RemoveListener(b.id);
    bindings_.clear();
}

// Unassigned buttons are skipped. The handler resolves the lobby at the click, and the stored pair
// lets OnDestroy remove the listener.
void UiMainLobby::Bind(const engine::Ref<engine::ui::Button>& button, void (UiMainLobby::*fn)()) {
    engine::ui::Button* b = button.get();
    if (!b) return;
    engine::Ref<UiMainLobby> self = this;
    bindings_.push_back({button, b->onClick.AddListener([self, fn] {
                             if (UiMainLobby* s = self.get()) (s->*fn)();
                         })});
}

void UiMainLobby::Reflect(engine::Reflector& r) {
    UICanvas::Reflect(r);
    r.Field("btnHide", btnHide);
    r.Field("btnLuckySpin", btnLuckySpin);
    r.Field("btnSkin", btnSkin);
    r.Field("btnShop", btnShop);
    r.Field("btnSetting", btnSetting);
    r.Field("btnGift", btnGift);
    r.Field("txtBtnPlay", txtBtnPlay);
    r.Field("AnimationLeft", AnimationLeft);
    r.Field("AnimationRight", AnimationRight);
    r.Field("txtCurrentLevel", txtCurrentLevel);
    r.Field("isFistOpen", isFistOpen);
    r.Field("dataShopSkin", dataShopSkin);
    r.Field("settingPanel", settingPanel);
}

void UiMainLobby::RegisterMethods(engine::MethodTable& t) {
    UICanvas::RegisterMethods(t);
    t.Add("OnClickBtnPlay", &UiMainLobby::OnClickBtnPlay);
    t.Add("OnClickBtnSpin", &UiMainLobby::OnClickBtnSpin);
    t.Add("OnClickShopSkin", &UiMainLobby::OnClickShopSkin);
    t.Add("OnClickBtnShopEvent", &UiMainLobby::OnClickBtnShopEvent);
    t.Add("OnClickBtnSetting", &UiMainLobby::OnClickBtnSetting);
    t.Add("OnClickBtnGift", &UiMainLobby::OnClickBtnGift);
    t.Add("ActiveMainLobby", &UiMainLobby::ActiveMainLobby);
    t.Add("ShowAniHide", &UiMainLobby::ShowAniHide);
}

void UiMainLobby::Init() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    int displayLevel = data ? data->GetDataLevel().displayLevel : 1;
    if (engine::ui::Text* label = txtCurrentLevel.get())
        label->setText("Level " + std::to_string(displayLevel));
    if (engine::ui::RectTransform* play = txtBtnPlay.get()) {
        // Levels 1 and 2 get the big button. From level 3, where UIUpgrade starts to offer rows,
        // it takes the small layout.
        bool big = displayLevel < 3;
        play->setAnchoredPosition(big ? BigPlayPosition : SmallPlayPosition);
        play->setSizeDelta(big ? BigPlaySize : SmallPlaySize);
    }
}

void UiMainLobby::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    // Asked after the base call, so the label and layout are refreshed on showing and left alone
    // on hiding.
    if (IsShow()) Init();
}

void UiMainLobby::OnClickBtnPlay() {
    IGame* gm = IGame::Instance();
    // Without an active level the click has no effect and the lobby stays open.
    if (!gm || !gm->ActiveLevel()) return;
    // A lobby popup (chests, a reward) is dealt with before a match starts: it would stay
    // open over the match.
    if (::UiController* ui = ::UiController::Current()) {
        bool chests = ui->PopupChestKey && ui->PopupChestKey->IsShow();
        bool reward = ui->PopupRewardEndGame && ui->PopupRewardEndGame->IsShow();
        if (chests || reward) {
            engine::Log::Info("lobby: Play waits for the open popup to close");
            return;
        }
    }
    // The level starts first; the lobby is hidden only once that call has returned.
    gm->StartCurrentLevel();
    Show(false, true);
    ButtonSound();
}

void UiMainLobby::OnClickBtnImposter() {
    OnClickBtnPlay();
}

void UiMainLobby::Hack() {
    IGame* gm = IGame::Instance();
    if (gm && gm->GetProfile()) gm->GetProfile()->AddGold(100000, "");
}

void UiMainLobby::OnClickBtnSpin() {
    // The window opens only if the controller and the wheel both exist; the button sound plays
    // either way.
    if (::UiController* ui = Ui(); ui && ui->LuckeyWheel) ui->LuckeyWheel->Show(true, true);
    ButtonSound();
}

void UiMainLobby::OnClickShopSkin() {
    if (::UiController* ui = Ui(); ui && ui->ShopCharater) ui->ShopCharater->Show(true, true);
    ButtonSound();
}

void UiMainLobby::OnClickBtnShopEvent() {
    if (::UiController* ui = Ui()) ui->OpenShopEvent();
    ButtonSound();
}

void UiMainLobby::OnClickBtnSetting() {
    ButtonSound();
    if (UISetting* panel = settingPanel.get()) panel->Open();
}

void UiMainLobby::ActiveMainLobby() {
    Show(true, true);
}

void UiMainLobby::ShowAniHide() {
    Show(false, true);
}

void UiMainLobby::OnClickBtnGift() {
    // The waiting screen goes up before the request starts, so it is already there while the video
    // is being fetched.
    if (WaitingCanvas* waiting = WaitingCanvas::Instance()) waiting->Show("", nullptr, 15);
    engine::Ref<UiMainLobby> self = this;
    // The answer can come after the lobby is gone, so the callback holds a Ref and then does
    // nothing.
    RetryingVideoRequest::Start(*this, AdPlacement::video_reward_gift_box, [self](int amount) {
        if (UiMainLobby* lobby = self.get()) lobby->OnRewardGift(amount);
    });
}

void UiMainLobby::OnRewardGift(int /*amount*/) {
    // The button is hidden before the gift is worked out, so it cannot be pressed again for a
    // second one.
    if (engine::ui::Button* gift = btnGift.get()) gift->gameObject()->SetActive(false);
    int id = -1;
    TypeEquipment type = TypeEquipment::SKIN;
    // Tries a skin first and a hat only when no skin is left. If both lists are used up, id stays
    // -1 and the gift becomes gold.
    auto take = [&] {
        id = GetIdSkin();
        type = TypeEquipment::SKIN;
        if (id < 0) {
            id = GetIdHat();
            type = TypeEquipment::HAT;
        }
    };
    // The first gift is an item whenever one is left. Later ones try for an item on a roll of 80
    // to 99, which is 20 of 100 values; otherwise id is still -1 and gold is paid.
    if (isFistOpen) {
        isFistOpen = false;
        take();
    } else if (engine::Random::Range(0, 100) >= 80) {
        take();
    }
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (id >= 0) {
        RewardEndGame reward;
        reward.Type = type;
        reward.Id = id;
        if (::UiController* ui = Ui()) ui->OpenPopupReward(reward, TypeDialogReward::LUCKY_WHEEL);
        // Recorded even when there is no controller to show the popup. An unlocked item is passed
        // over by DrawItem, so a later gift does not repeat it.
        if (data) data->SetUnlockSkin(type, id);
        return;
    }
    IGame* gm = IGame::Instance();
    // The + 1 makes GiftGoldMax itself a possible amount, as the upper bound is exclusive. Without
    // a profile no gold is added, but the sound still plays.
    if (gm && gm->GetProfile())
        gm->GetProfile()->AddGold(engine::Random::Range(GiftGoldMin, GiftGoldMax + 1), "gift_box");
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
}

int UiMainLobby::GetIdSkin() const {
    const DataShopSkin* shop = dataShopSkin.get();
    // Missing shop data gives the same -1 as an exhausted list, so the caller moves on to hats.
    return shop ? DrawItem(shop->listDataShopSkins, TypeEquipment::SKIN) : -1;
}

int UiMainLobby::GetIdHat() const {
    const DataShopSkin* shop = dataShopSkin.get();
    // Here -1 means there is no item to give at all, and the caller falls back to gold.
    return shop ? DrawItem(shop->listDataShopHats, TypeEquipment::HAT) : -1;
}
