#pragma once
// The character shop's tabs: the top tab buttons (TabTopShopCharacter), the page dots under a
// tab (ElementTabBottom) and the tab contents (TabEquipmentCharacter and one subclass per item
// kind), each a snapping horizontal scroll view of pages of items.
#include <string>
#include <vector>

#include "core/data/DataShop.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

class ShopCharacter;
class ItemHat;
class ItemSkin;
class ItemPet;
class ItemSkill;

// A top tab's content index.
enum class TypeTabShopCharacter { HAT = 0, SKIN = 1, PET = 2, SKILL = 3 };

// A page dot.
class ElementTabBottom : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> imgIcon;
    // Element 0 the active sprite, element 1 the inactive one.
    std::vector<std::string> listSprTab;

    void Reflect(engine::Reflector& r) override;
    void Setup(bool isActiveTab);
};

// A top tab button: it shows its content.
class TabTopShopCharacter : public engine::Component {
  public:
    TypeTabShopCharacter type = TypeTabShopCharacter::HAT;
    engine::Ref<engine::ui::Button> btnTab;
    engine::Ref<engine::ui::Image> imgButton;
    // Set by the shop when it opens.
    engine::Ref<ShopCharacter> shopController;

    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    // Kept for the editor's bindings; nothing calls them (the last two do nothing).
    void Init(ShopCharacter* shop) { shopController = shop; }
    void ActiveTab() {}
    void DisableTab() {}
    void OnClickBtnTab();

  private:
    engine::ListenerId listener_;
};

// A tab's content: pages of items in a snapping horizontal scroll view.
class TabEquipmentCharacter : public engine::Component {
  public:
    // One rectangle per page.
    std::vector<engine::Ref<engine::ui::RectTransform>> listPageItems;
    // The scrolled content.
    engine::Ref<engine::ui::RectTransform> rectTransParent;
    engine::Ref<engine::ui::ScrollRect> scrollViewController;
    int currentIndex = 0;
    int maxIndex = 0;

    // Follows the scroll view's page changes.
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

    // With isRestPosTab: back to the first page; otherwise the page stays.
    virtual void Init(const std::vector<DataShop>& listData, bool isRestPosTab);
    // Back to the first page, with the dots.
    void Reset();
    // A page change reported by the scroll view: the dots follow; the current page again
    // changes nothing.
    void ChangeTab(int index);
    int PageCount() const { return static_cast<int>(listPageItems.size()); }

  protected:
    // Item i gets record i; items without a record are hidden.
    template <class Item>
    static void InitItems(const std::vector<engine::Ref<Item>>& items, const std::vector<DataShop>& listData);

  private:
    void ToFirstPage();
    engine::ListenerId pageListener_;
};

class TabHat : public TabEquipmentCharacter {
  public:
    std::vector<engine::Ref<ItemHat>> listItemHats;
    void Reflect(engine::Reflector& r) override;
    void Init(const std::vector<DataShop>& listData, bool isRestPosTab) override;
};

class TabContentSkin : public TabEquipmentCharacter {
  public:
    std::vector<engine::Ref<ItemSkin>> listItems;
    void Reflect(engine::Reflector& r) override;
    void Init(const std::vector<DataShop>& listData, bool isRestPosTab) override;
};

class TabContentPet : public TabEquipmentCharacter {
  public:
    std::vector<engine::Ref<ItemPet>> listItems;
    void Reflect(engine::Reflector& r) override;
    void Init(const std::vector<DataShop>& listData, bool isRestPosTab) override;
};

class TabContentSkill : public TabEquipmentCharacter {
  public:
    std::vector<engine::Ref<ItemSkill>> listItems;
    void Reflect(engine::Reflector& r) override;
    void Init(const std::vector<DataShop>& listData, bool isRestPosTab) override;
};
