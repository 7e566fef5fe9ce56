#pragma once
// One item of the character shop, and its four kinds (hat, skin, pet, skill). An item is
// locked, or unlocked and then equipped (it offers REMOVE) or not (it offers USE). A locked
// item offers a button per way its record allows: the lucky wheel, gold, or a number of
// rewarded videos (their progress is saved after every paid video).
#include <string>
#include <string_view>
#include <vector>

#include "core/data/DataShop.h"
#include "core/data/TypeEquipment.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ShopCharacter;

// An item's behaviour button; the value is the button's index in the item's list.
enum class TypeButtonBehavior { SPIN = 0, UNLOCK_BY_COIN = 1, UNLOCK_BY_VIDEO = 2, REMOVE = 3, USE = 4 };

// What the four kinds differ in.
struct ItemKindRow {
    TypeEquipment type;
    // The video button's text: {0} the videos watched, {1} those needed.
    std::string_view videoFormat;
    // Analytics label of a gold purchase.
    std::string_view goldLabel;
    std::string_view videoPlacement;
};

class ItemSkinShop : public engine::Component {
  public:
    static constexpr int ButtonCount = 5;

    engine::Ref<engine::ui::Image> icon;
    // In TypeButtonBehavior order.
    std::vector<engine::Ref<engine::ui::Button>> listBtnBehavior;
    engine::Ref<engine::ui::Button> btnView;
    engine::Ref<engine::ui::Text> txtVideo;
    engine::Ref<engine::ui::Text> txtCoin;
    // The view button's image, looked up on first use (nothing reads it).
    engine::Ref<engine::ui::Image> imgBg;
    DataShop dataShop;
    engine::Ref<ShopCharacter> shopCharacter;

    // Binds the view and behaviour buttons and takes the controller's shop.
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    // Keeps the record, hides the behaviour buttons, writes the price; then the kind's icon
    // and the buttons of its state.
    virtual void Init(const DataShop& data);
    // Shows the item on the preview.
    virtual void OnClickBtnView();
    virtual void OnClickBtnBehaviour(int idBehaviour);
    // The retrying video request for this item, stopped if the item goes.
    void ActionWatchVideo();
    // A paid video: one more toward the item, which unlocks on the last one needed.
    void OnRewardedVideo(int x);

    virtual const ItemKindRow& Kind() const = 0;
    // "Get 1/3" for the record's progress.
    std::string VideoText() const;
    bool IsUnlocked() const;
    bool IsEquipped() const;
    bool ButtonShown(TypeButtonBehavior button) const;

  protected:
    // The kind's way back to nothing equipped.
    virtual void Remove();
    // Shows the item on the preview.
    virtual void Preview();
    // What USE shows on the preview: the item, without the view's sound.
    virtual void PreviewOnUse() { Preview(); }
    void ReloadTab();
    ShopCharacter* Shop();

  private:
    void ShowButton(TypeButtonBehavior button, bool shown);
    std::vector<engine::ListenerId> listeners_;
    engine::ListenerId viewListener_;
};

class ItemHat : public ItemSkinShop {
  public:
    const ItemKindRow& Kind() const override;

  protected:
    void Remove() override;
    // The whole view step, its sound included.
    void PreviewOnUse() override { OnClickBtnView(); }
};

class ItemSkin : public ItemSkinShop {
  public:
    const ItemKindRow& Kind() const override;

  protected:
    void Remove() override;
};

class ItemPet : public ItemSkinShop {
  public:
    const ItemKindRow& Kind() const override;

  protected:
    void Remove() override;
    void Preview() override;
};

class ItemSkill : public ItemSkinShop {
  public:
    const ItemKindRow& Kind() const override;

  protected:
    void Remove() override;
};
