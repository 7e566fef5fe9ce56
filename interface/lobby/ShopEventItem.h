#pragma once
// One item of the event shop: a NextBot face or a skin, bought with gold or unlocked by a
// number of rewarded videos (each also pays 10 gold), then used or removed. Init lays the
// buttons out: coin or video while locked, use while owned and not worn, remove while worn.
// OnEquip and OnUnequip are bound in the scene (the tab's and the face panel's Init), so the
// other items and the panel follow a change.
#include <string>

#include "core/hub/ItemEventData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ShopEventItem : public engine::Component {
  public:
    static constexpr int VideoBonusGold = 10;

    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Button> btnVideo;
    engine::Ref<engine::ui::Text> txtVideo;
    engine::Ref<engine::ui::Button> btnCoin;
    engine::Ref<engine::ui::Text> txtCoin;
    engine::Ref<engine::ui::Button> btnUse;
    engine::Ref<engine::ui::Button> btnRemove;
    ItemEventData itemData;
    engine::Event<> OnEquip;
    engine::Event<> OnUnequip;

    // Binds the four buttons.
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    // Keeps the record and lays the buttons out.
    virtual void Init(const ItemEventData& data);
    virtual void UnlockEventItem() {}
    virtual void EquipEventItem() {}
    virtual void UnequipEventItem() {}
    // One more video watched toward the item; unlocks and equips at the price.
    virtual void OnWatchVideo() {}

    // Spends the price (nothing when the gold is short now), unlocks and equips.
    void OnclickBtnCoin();
    // A rewarded video; when it pays: +10 gold and OnWatchVideo.
    void OnClickBtnVideo();
    void OnClickBtnEquip();
    void OnClickBtnUnequip();

  protected:
    // What the kinds differ in.
    virtual std::string IconOf(int /*id*/) const { return {}; }
    virtual bool IsUnlocked() const { return false; }
    virtual bool IsEquipped() const { return false; }
    virtual std::string VideoKey() const { return {}; }
    // Counts a video toward the item under its key; unlocks and equips at the price.
    void CountVideo();
    int VideosWatched() const;

  private:
    struct Binding {
        engine::Ref<engine::ui::Button> button;
        engine::ListenerId id;
    };
    std::vector<Binding> bindings_;
};

// A NextBot face: "Id" is its index in the face list.
class ShopEventNextbotItem : public ShopEventItem {
  public:
    void UnlockEventItem() override;
    // Wears the face; gives up the player's own picture when it was in use.
    void EquipEventItem() override;
    void UnequipEventItem() override;
    void OnWatchVideo() override { CountVideo(); }

  protected:
    std::string IconOf(int id) const override;
    bool IsUnlocked() const override;
    bool IsEquipped() const override;
    std::string VideoKey() const override { return "NextbotVideo" + std::to_string(itemData.Id); }
};

// A skin: "Id" is the skin id.
class ShopEventSkinItem : public ShopEventItem {
  public:
    void UnlockEventItem() override;
    void EquipEventItem() override;
    // Back to skin 0.
    void UnequipEventItem() override;
    void OnWatchVideo() override { CountVideo(); }

  protected:
    std::string IconOf(int id) const override;
    bool IsUnlocked() const override;
    bool IsEquipped() const override;
    std::string VideoKey() const override { return "SkinVideo" + std::to_string(itemData.Id); }
};
