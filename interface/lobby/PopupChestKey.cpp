/*
 * Pressing a chest spends one key from the profile and pays gold or the prize; the popup then
 * redraws its key icons and buttons from the new key count. PopupChestKey::Init has to run before
 * a chest is pressed, because it hands each chest the popup and a copy of the prize. Chests and
 * popup share NumberWatchVideo and IsOpenPrize, which together decide whether a chest pays the
 * prize. The key count is kept in the profile and changed here through AddKey.
 */
#include "interface/lobby/PopupChestKey.h"
#include "core/ui/ScreenParts.h"

#include <algorithm>
#include <string>

#include "core/data/PlayerDataManager.h"
#include "core/data/Profile.h"
#include "core/helpers/Helper.h"
#include "core/hub/IGame.h"
#include "core/sound/SoundManager.h"
#include "core/ui/PopupDialogCanvas.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "interface/UiController.h"
#include "interface/endgame/PopupRewardEndGame.h"
#include "interface/endgame/RewardPayout.h"
#include "services/AdPlacement.h"

namespace {
using screenparts::SetShown;
void PlayButton() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}
void PlayReward() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
}
// The prize's icon: the coin when the item is owned, else the item's own, at native size.
void SetPrizeIcon(engine::ui::Image* image, const RewardEndGame& reward) {
    if (!image) return;
    // The same choice OnClickBtnChest makes: an owned item is paid as gold, so the coin stands for
    // it.
    image->sprite = rewardpayout::IsOwned(reward) ? rewardpayout::CoinIcon() : rewardpayout::ItemIcon(reward);
    // Native size comes from the sprite, so this has to follow the assignment.
    image->SetNativeSize();
}
}  // namespace

// ---------------------------------------------------------------- ItemChest

void ItemChest::Start() {
    if (auto* b = btnChest.get()) chestListener_ = b->onClick.AddListener([this] { OnClickBtnChest(); });
}

void ItemChest::OnDestroy() {
    if (auto* b = btnChest.get()) b->onClick.RemoveListener(chestListener_);
}

void ItemChest::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("btnChest", btnChest);
    r.Field("imgIconReward", imgIconReward);
    r.Field("objRewardCoin", objRewardCoin);
    r.Field("txtAmountCoin", txtAmountCoin);
    r.Field("objLight", objLight);
    r.Field("popupChestKey", popupChestKey);
}

void ItemChest::RegisterMethods(engine::MethodTable& t) {
    t.Add("OnClickBtnChest", &ItemChest::OnClickBtnChest);
}

// The same chests serve every opening, so all that OnClickBtnChest changes is put back here. The
// prize is stored by value, so a chest keeps its own even when the next reward is set up.
void ItemChest::Init(PopupChestKey* popup, const RewardEndGame& reward) {
    popupChestKey = popup;
    _reward = reward;
    paidGold_ = 0;
    isOpen_ = false;
    SetShown(btnChest, true);
    if (auto* b = btnChest.get()) b->setInteractable(true);
    SetShown(objRewardCoin, false);
    SetShown(txtAmountCoin.get(), false);
    SetShown(imgIconReward.get(), false);
    SetShown(objLight, false);
    if (popup) popup->IsOpenPrize = false;
}

void ItemChest::OnClickBtnChest() {
    Profile& profile = rewardpayout::CurrentProfile();
    // Tested before anything changes: without a key the chest stays closed and can be pressed
    // again.
    if (profile.GetKey() <= 0) {
        if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance())
            dialog->Show(PopupDialogCanvas::NotEnoughKey);
        return;
    }
    PopupChestKey* popup = popupChestKey.get();
    PlayReward();
    SetShown(objLight, true);
    SetShown(btnChest, false);
    isOpen_ = true;
    // Plain gold before the first video, once the prize is taken, or without a popup. Example:
    // with NumberWatchVideo 0 each chest pays gold; after one video the first chest takes the
    // other branch and sets IsOpenPrize, so the next two pay gold again.
    if (!popup || popup->NumberWatchVideo <= 0 || popup->IsOpenPrize) {
        int gold = Helper::GetRandomGoldReward();
        SetShown(objRewardCoin, true);
        if (engine::ui::Text* text = txtAmountCoin.get()) {
            text->setText("+" + std::to_string(gold));
            SetShown(text, true);
        }
        SetShown(imgIconReward.get(), false);
        paidGold_ = gold;
        profile.AddGold(gold, "chest_key");
    } else {
        // Set before paying, and not cleared by a second video, so the prize goes out at most once
        // per opening.
        popup->IsOpenPrize = true;
        SetShown(objRewardCoin, false);
        engine::ui::Image* icon = imgIconReward.get();
        // Ownership is looked up at the press, not at Init. An owned item pays NumberCoinReplace,
        // shown with the coin icon; otherwise the item is unlocked and paidGold_ stays at the 0
        // that Init gave it.
        if (rewardpayout::IsOwned(_reward)) {
            if (icon) icon->sprite = rewardpayout::CoinIcon();
            if (engine::ui::Text* text = txtAmountCoin.get()) {
                text->setText("+" + std::to_string(_reward.NumberCoinReplace));
                SetShown(text, true);
            }
            paidGold_ = _reward.NumberCoinReplace;
            profile.AddGold(_reward.NumberCoinReplace, "chest_key");
        } else {
            SetShown(txtAmountCoin.get(), false);
            if (icon) icon->sprite = rewardpayout::ItemIcon(_reward);
            if (PlayerDataManager* data = PlayerDataManager::Instance())
                data->SetUnlockSkin(_reward.Type, _reward.Id);
        }
        if (icon) {
            icon->SetNativeSize();
            SetShown(icon, true);
        }
        // Runs after the payout, and only in the prize branch: gold chests leave the current
        // reward in place for a later opening.
        PopupRewardEndGame::SetupNextReward();
    }
    // The key goes before SetLayoutKey, which reads the count back from the profile. Opening a
    // chest with 3 keys therefore leaves 2 icons lit.
    profile.AddKey(-1, "chest_key");
    if (popup) popup->SetLayoutKey();
}

// ---------------------------------------------------------------- PopupChestKey

void PopupChestKey::Awake() {
    UICanvas::Awake();
    if (engine::ui::Button* close = btnClose.get()) {
        engine::Transform* t = close->transform();
        // Without a child the label stays null, and SetCloseText then does nothing.
        if (!txtClose && t->childCount() > 0)
            txtClose = t->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>();
        closeListener_ = close->onClick.AddListener([this] { OnClickBtnClose(); });
    }
    if (auto* b = btnVideo.get()) videoListener_ = b->onClick.AddListener([this] { OnClickBtnVideo(); });
    if (auto* b = btnDone.get()) doneListener_ = b->onClick.AddListener([this] { OnClickBtnDone(); });
}

void PopupChestKey::OnDestroy() {
    if (auto* b = btnClose.get()) b->onClick.RemoveListener(closeListener_);
    if (auto* b = btnVideo.get()) b->onClick.RemoveListener(videoListener_);
    if (auto* b = btnDone.get()) b->onClick.RemoveListener(doneListener_);
}

void PopupChestKey::Reflect(engine::Reflector& r) {
    UICanvas::Reflect(r);
    r.Field("listObjKeys", listObjKeys);
    r.Field("listChest", listChest);
    r.Field("imgIconReward", imgIconReward);
    r.Field("btnVideo", btnVideo);
    r.Field("btnClose", btnClose);
    r.Field("btnDone", btnDone);
}

void PopupChestKey::RegisterMethods(engine::MethodTable& t) {
    t.Add("OnClickBtnVideo", &PopupChestKey::OnClickBtnVideo);
    t.Add("OnClickBtnClose", &PopupChestKey::OnClickBtnClose);
    t.Add("OnClickBtnDone", &PopupChestKey::OnClickBtnDone);
    t.Add("SetLayoutKey", &PopupChestKey::SetLayoutKey);
}

void PopupChestKey::Show(bool _isShown, bool isHideMain) {
    // Read before the base call, which may change it. Only a real change from shown to hidden
    // brings the lobby back; hiding a popup that is already hidden does not.
    bool wasShown = IsShow();
    UICanvas::Show(_isShown, isHideMain);
    if (!wasShown || _isShown) return;
    ::UiController* ui = rewardpayout::Ui();
    if (ui && ui->UiMainLobby) ui->UiMainLobby->Show(true, true);
}

void PopupChestKey::SetCloseText(const char* text) {
    if (engine::ui::Text* label = txtClose.get()) label->setText(text);
}

// Starts an opening from scratch: no video counted, prize not taken, video and done hidden. All
// key icons are lit here whatever the profile holds; they follow the real count only from the
// first SetLayoutKey.
void PopupChestKey::Init(const RewardEndGame& prize) {
    PlayReward();
    IsOpenPrize = false;
    SetShown(btnDone, false);
    SetShown(btnClose, true);
    SetCloseText(TextNoThanks);
    reward = prize;
    NumberWatchVideo = 0;
    SetShown(btnVideo, false);
    for (auto& key : listObjKeys)
        SetShown(key, true);
    SetPrizeIcon(imgIconReward.get(), reward);
    for (auto& chest : listChest)
        if (ItemChest* c = chest.get()) c->Init(this, reward);
}

// Turns all icons off, then lights one per key. With keys left the player may only close; with
// none the choice is another video or Done.
void PopupChestKey::SetLayoutKey() {
    for (auto& key : listObjKeys)
        SetShown(key, false);
    int keys = rewardpayout::CurrentProfile().GetKey();
    if (keys >= 1) {
        // Keys can outnumber the icons: 5 keys with 3 icons light 3. The cast cannot wrap, since
        // keys is at least 1 here.
        size_t shown = std::min(static_cast<size_t>(keys), listObjKeys.size());
        for (size_t i = 0; i < shown; ++i)
            SetShown(listObjKeys[i], true);
        SetShown(btnClose, true);
        SetCloseText(TextDone);
    } else {
        SetShown(btnVideo, true);
        SetShown(btnDone, true);
        SetShown(btnClose, false);
    }
    // Has to come last, as it overrides the branch above. After the second video, running out of
    // keys would offer video and Done again; instead only Close is left, still reading the DONE
    // set by OnRewardedVideo.
    if (NumberWatchVideo >= MaxVideos) {
        SetShown(btnDone, false);
        SetShown(btnVideo, false);
        SetShown(btnClose, true);
    }
}

void PopupChestKey::OnClickBtnVideo() {
    // The video's answer can come after the popup is gone, so the callback holds a Ref and looks
    // it up again instead of keeping a bare this.
    engine::Ref<PopupChestKey> self = this;
    rewardpayout::ShowRewardVideo(TovaskTeam::Sdk::Services::Ads::AdPlacement::video_reward_chest_key,
                                  [self](int x) {
                                      if (PopupChestKey* popup = self.get()) popup->OnRewardedVideo(x);
                                  });
    PlayButton();
}

void PopupChestKey::OnRewardedVideo(int x) {
    if (x <= 0 && !IsShow()) return;
    rewardpayout::CurrentProfile().AddKey(KeysPerVideo, "video_chest_key");
    for (auto& key : listObjKeys)
        SetShown(key, true);
    // From now on a chest may pay the prize, if it is not taken yet. The count also brings
    // SetLayoutKey to its limit at MaxVideos.
    ++NumberWatchVideo;
    SetShown(btnVideo, false);
    SetShown(btnDone, false);
    SetShown(btnClose, true);
    SetCloseText(TextDone);
}

void PopupChestKey::OnClickBtnClose() {
    Profile& profile = rewardpayout::CurrentProfile();
    // Adding the negated count brings it to exactly 0, for example 2 + (-2). This is done before
    // Show, so the lobby that Show brings back finds no keys.
    profile.AddKey(-profile.GetKey(), "chest_key_close");
    Show(false, true);
    PlayButton();
}

void PopupChestKey::OnClickBtnDone() {
    Show(false, true);
    PlayButton();
}
