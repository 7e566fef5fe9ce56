#pragma once
// The chest popup: the lobby opens it with more than two saved keys. Each key opens one chest
// (ItemChest) paying 100 to 249 gold; with no key left a rewarded video gives three more keys
// (at most two videos per opening), and the first chest opened after a video holds the prize,
// the current end-of-match reward, once. Every way out leaves no key: Close throws away those
// left, Done is offered only when none is left. Closing shows the main lobby again.
#include <string>
#include <vector>

#include "core/data/RewardEndGame.h"
#include "core/ui/UICanvas.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PopupChestKey;

// One chest of the popup.
class ItemChest : public engine::Component {
  public:
    // The closed chest: pressed to open it, hidden once open.
    engine::Ref<engine::ui::Button> btnChest;
    engine::Ref<engine::ui::Image> imgIconReward;
    engine::Ref<engine::GameObject> objRewardCoin;
    engine::Ref<engine::ui::Text> txtAmountCoin;
    // The glow of an opened chest.
    engine::Ref<engine::GameObject> objLight;
    engine::Ref<PopupChestKey> popupChestKey;

    // Binds the chest button.
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    // Closed and pressable again, nothing shown inside; clears the popup's IsOpenPrize.
    void Init(PopupChestKey* popup, const RewardEndGame& reward);
    // Opens the chest with one key ("Not Enough Key" without one).
    void OnClickBtnChest();

    // The gold the chest paid when opened (0 while closed or when it held an item).
    int PaidGold() const { return paidGold_; }
    bool IsOpen() const { return isOpen_; }

  private:
    RewardEndGame _reward;
    int paidGold_ = 0;
    bool isOpen_ = false;
    engine::ListenerId chestListener_;
};

class PopupChestKey : public UICanvas {
  public:
    static constexpr int KeysPerVideo = 3;
    static constexpr int MaxVideos = 2;
    static constexpr const char* TextNoThanks = "NO THANKS";
    static constexpr const char* TextDone = "DONE";

    // Key icons, one per key.
    std::vector<engine::Ref<engine::GameObject>> listObjKeys;
    std::vector<engine::Ref<ItemChest>> listChest;
    engine::Ref<engine::ui::Image> imgIconReward;
    engine::Ref<engine::ui::Button> btnVideo;
    engine::Ref<engine::ui::Button> btnClose;
    engine::Ref<engine::ui::Button> btnDone;
    // The close button's first child's text, found when the popup is created.
    engine::Ref<engine::ui::Text> txtClose;
    int NumberWatchVideo = 0;
    bool IsOpenPrize = false;

    // Finds txtClose and binds close, video and done.
    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    // After the base operation: closing shows the main lobby again.
    void Show(bool _isShown, bool isHideMain) override;
    // Sets the popup up for one opening with the chests' prize.
    void Init(const RewardEndGame& reward);
    // After each chest: the key icons (at most as many as there are) and the buttons.
    void SetLayoutKey();
    void OnClickBtnVideo();
    // The keys video paid: three more keys, at most two videos per opening.
    void OnRewardedVideo(int x);
    // Throws the keys left away and closes.
    void OnClickBtnClose();
    void OnClickBtnDone();

    const RewardEndGame& Prize() const { return reward; }

  private:
    void SetCloseText(const char* text);
    RewardEndGame reward;
    engine::ListenerId closeListener_, videoListener_, doneListener_;
};
