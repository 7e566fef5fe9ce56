#pragma once
// The top bar: the gold counter, which runs to every new balance, and the three key slots,
// which drop into view when a key is won. A plain component that lives for the whole run;
// the player-data manager tells it of every gold change and every single key gained.
#include <vector>

#include "core/data/TypeItem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UISetting;

class UiTop : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> txtGold;
    engine::Ref<engine::ui::Button> btnSetting;
    engine::Ref<engine::Transform> transCoin;
    std::vector<engine::Ref<engine::ui::Image>> listImgKeys;
    engine::Ref<engine::ui::RectTransform> objKey;
    // The settings panel that the settings button opens (the scene's binding).
    engine::Ref<UISetting> settingPanel;
    // The counter tween, made on first use and kept.
    engine::tween::Tween tweenCoin;
    // The number the counter shows.
    int tmpCoin = 0;

    // Where the key bar stands in view and out of it.
    static constexpr float KeyBarShownY = -50;
    static constexpr float KeyBarHiddenY = 135;

    // Binds the settings button, listens to the player data and shows the gold at once.
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

    // Does nothing: the settings panel opens through its own binding.
    void OnClickBtnSetting() {}
    // Coin: the counter runs to the balance and the coin icon pulses; Key: the key slots are
    // redrawn and the key bar drops into view and leaves.
    void UpdateUIHaveAnim(TypeItem type);
    // Shows the balance (Coin) or the keys (Key) at once.
    void UpdateUiGold(TypeItem type);
    // Runs the counter from the number shown to `coin` in 0.3 s.
    void SetTextCoin(int coin);
    // The first min(keys, 3) slots filled, the rest empty; with isAni the bar drops in and out.
    void UpdateLayoutKey(bool isAni);

  private:
    void WriteCoin(int coin);
    engine::ListenerId settingListener_;
    bool listening_ = false;
};
