#pragma once
// The lobby between matches: Play, the level label, and the buttons that open the lucky
// wheel, the character shop, the event shop, the settings and a gift box paid for by a
// rewarded video (a skin or hat the first time, later now and then, else 200-999 gold).
#include <vector>

#include "core/data/DataShopSkin.h"
#include "core/ui/UICanvas.h"
#include "engine/scene/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UISetting;

class UiMainLobby : public UICanvas {
  public:
    // The Play button (read as BtnPlay).
    engine::Ref<engine::ui::Button> btnHide;
    engine::Ref<engine::ui::Button> btnLuckySpin;
    engine::Ref<engine::ui::Button> btnSkin;
    engine::Ref<engine::ui::Button> btnShop;
    engine::Ref<engine::ui::Button> btnSetting;
    engine::Ref<engine::ui::Button> btnGift;
    engine::Ref<engine::ui::RectTransform> txtBtnPlay;
    engine::Ref<engine::GameObject> AnimationLeft;
    engine::Ref<engine::GameObject> AnimationRight;
    engine::Ref<engine::ui::Text> txtCurrentLevel;
    // The next gift box is the first one of this run (not saved).
    bool isFistOpen = true;
    // The character shop's items, for the gift box's draw.
    engine::Ref<DataShopSkin> dataShopSkin;
    // The settings panel that the settings button opens (the scene's binding).
    engine::Ref<UISetting> settingPanel;

    engine::ui::Button* BtnPlay() const { return btnHide.get(); }

    // The Play label's rectangle below displayed level 3, and from it on.
    static constexpr engine::Vec2 BigPlayPosition{0, 350};
    static constexpr engine::Vec2 BigPlaySize{1205.4f, 243.6f};
    static constexpr engine::Vec2 SmallPlayPosition{0, 227};
    static constexpr engine::Vec2 SmallPlaySize{861, 174};
    // The gift box's gold when it gives no item.
    static constexpr int GiftGoldMin = 200;
    static constexpr int GiftGoldMax = 999;

    // Binds the buttons, then Init.
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    // The level label and the Play label's rectangle, from the saved level record.
    void Init();
    // The base Show; Init again when shown.
    void Show(bool _isShown, bool isHideMain) override;

    // Starts the match; nothing while the level is still loading.
    void OnClickBtnPlay();
    // The imposter variant of Play. Bound nowhere; it checks for the level manager as Play
    // does (starting without one would reach into a level that is still loading).
    void OnClickBtnImposter();
    // A developer's shortcut (+100000 gold). Bound nowhere and not offered to content.
    void Hack();
    void OnClickBtnSpin();
    void OnClickShopSkin();
    void OnClickBtnShopEvent();
    // The button sound (the settings panel opens through its own binding).
    void OnClickBtnSetting();
    void ActiveMainLobby();
    void ShowAniHide();
    // Waits for a rewarded video (retrying for 2 s), which pays OnRewardGift.
    void OnClickBtnGift();
    void OnRewardGift(int amount);
    // A skin (or hat) id the gift box can give: not unlocked and not a wheel prize; -1 none.
    int GetIdSkin() const;
    int GetIdHat() const;

  private:
    void Bind(const engine::Ref<engine::ui::Button>& button, void (UiMainLobby::*fn)());
    struct Binding {
        engine::Ref<engine::ui::Button> button;
        engine::ListenerId id;
    };
    std::vector<Binding> bindings_;
};
