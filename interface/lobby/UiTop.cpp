/*
 * Keeps the gold counter and the key slots in step with the player data. Start registers one
 * callback and draws the current values without animation; later changes arrive through
 * UpdateUIHaveAnim, which sends Key to the slots and any other type to the counter. The callback
 * carries only the item type, so the amounts are read from PlayerDataManager each time. tmpCoin is
 * both the number on screen and the starting point of the next counter run.
 */
#include "interface/lobby/UiTop.h"

#include <algorithm>
#include <string>

#include "core/data/PlayerDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "interface/lobby/UISetting.h"

void UiTop::Start() {
    if (engine::ui::Button* b = btnSetting.get()) {
        engine::Ref<UiTop> self = this;
        settingListener_ = b->onClick.AddListener([self] {
            UiTop* top = self.get();
            if (!top) return;
            top->OnClickBtnSetting();
            if (UISetting* panel = top->settingPanel.get()) panel->Open();
        });
    }
    if (PlayerDataManager* data = PlayerDataManager::Instance()) {
        // Assigning replaces any callback set before. The lambda holds a bare this, so OnDestroy
        // has to clear it before the bar goes.
        data->actionUITop = [this](TypeItem type) { UpdateUIHaveAnim(type); };
        listening_ = true;
    }
    UpdateUiGold(TypeItem::Coin);
    UpdateUiGold(TypeItem::Key);
}

void UiTop::OnDestroy() {
    if (engine::ui::Button* b = btnSetting.get()) b->onClick.RemoveListener(settingListener_);
    // Only a bar that registered itself clears the callback.
    if (listening_)
        if (PlayerDataManager* data = PlayerDataManager::Instance()) data->actionUITop = nullptr;
    listening_ = false;
    // The tween's getter, setter and completion callback all use this, so it must not outlive the
    // bar.
    tweenCoin.Kill();
}

void UiTop::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("txtGold", txtGold);
    r.Field("btnSetting", btnSetting);
    r.Field("transCoin", transCoin);
    r.Field("listImgKeys", listImgKeys);
    r.Field("objKey", objKey);
    r.Field("settingPanel", settingPanel);
}

void UiTop::WriteCoin(int coin) {
    // Stored even when there is no text, because the counter tween reads its position from here.
    tmpCoin = coin;
    if (engine::ui::Text* t = txtGold.get()) t->setText(std::to_string(coin));
}

void UiTop::UpdateUiGold(TypeItem type) {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (type == TypeItem::Coin) {
        WriteCoin(data ? data->GetGold() : 0);
    } else {
        UpdateLayoutKey(false);
    }
}

void UiTop::UpdateUIHaveAnim(TypeItem type) {
    if (type == TypeItem::Key) {
        UpdateLayoutKey(true);
        return;
    }
    PlayerDataManager* data = PlayerDataManager::Instance();
    SetTextCoin(data ? data->GetGold() : 0);
    if (engine::Transform* coin = transCoin.get()) {
        // A pulse still running is dropped and the scale put back to 1, so quick gains in a row do
        // not start from a half-swollen icon.
        engine::tween::Kill(coin);
        coin->setLocalScale(engine::Vec3(1.f));
        engine::tween::Sequence::Create()
            .Append(engine::tween::Scale(coin, 1.4f, 0.1f))
            .Append(engine::tween::Scale(coin, 1.f, 0.05f))
            .SetTarget(coin);
    }
}

void UiTop::SetTextCoin(int coin) {
    // Built once: SetAutoKill(false) keeps the finished tween, so later calls only change its ends
    // and restart it.
    if (!tweenCoin.IsActive()) {
        tweenCoin = engine::tween::To<int>([this] { return tmpCoin; }, [this](const int& v) { WriteCoin(v); },
                                           coin, 0.3f, this)
                        .SetAutoKill(false)
                        .OnComplete([this] {
                            // The balance is read again at the end, so the counter lands on the
                            // current amount even if that differs from the target of this run.
                            PlayerDataManager* data = PlayerDataManager::Instance();
                            WriteCoin(data ? data->GetGold() : tmpCoin);
                        });
    }
    // Starts from the number on screen, not from the old target: a run from 100 to 200 interrupted
    // at 160 by a balance of 260 goes on from 160 to 260.
    tweenCoin.ChangeValues<int>(tmpCoin, coin);
    tweenCoin.Restart();
}

void UiTop::UpdateLayoutKey(bool isAni) {
    PlayerDataManager* data = PlayerDataManager::Instance();
    const DataTexture* textures = data ? data->DataTexture.get() : nullptr;
    // Held to 0..3: with 2 keys slots 0 and 1 are filled, with 5 keys the count is 3. Without
    // player data every slot is empty.
    int keys = data ? std::clamp(data->GetKey(), 0, 3) : 0;
    for (size_t i = 0; i < listImgKeys.size(); ++i) {
        engine::ui::Image* image = listImgKeys[i].get();
        if (!image) continue;
        bool filled = static_cast<int>(i) < keys;
        if (textures) image->sprite = textures->GetIconKey(filled);
        // Faded when empty, so an empty slot reads as empty whatever its picture.
        image->color.a = filled ? 1.f : 0.3f;
    }
    engine::ui::RectTransform* bar = objKey.get();
    if (!isAni || !bar) return;
    // A second key during a drop replaces the old sequence, so two sequences never pull the bar at
    // once and the new one gets its full second in view.
    engine::tween::Kill(bar);
    engine::tween::Sequence::Create()
        .Append(engine::ui::AnchorPosY(bar, KeyBarShownY, 1.f))
        .AppendInterval(1.f)
        .Append(engine::ui::AnchorPosY(bar, KeyBarHiddenY, 1.f))
        .SetTarget(bar);
}
