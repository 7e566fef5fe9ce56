/*
 * Connects the shop's tab widgets to ShopCharacter. A click on a top tab passes that tab's kind to
 * the shop as a content index, and a page change in a scroll view reaches ChangeTab, which records
 * the page and has the shop redraw the dots. Each content subclass runs the shared page handling
 * first and then deals the records out to its own item list. Listeners are added in Start and
 * removed in OnDestroy, and their handlers look the component up through a Ref at the moment of
 * the event.
 */
#include "interface/lobby/ShopTabs.h"

#include <algorithm>

#include "core/sound/SoundManager.h"
#include "interface/lobby/ItemSkinShop.h"
#include "interface/lobby/ShopCharacter.h"

// ---------------------------------------------------------------- ElementTabBottom

void ElementTabBottom::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("imgIcon", imgIcon);
    r.Field("listSprTab", listSprTab);
}

// Picks element 0 for the active page and element 1 for the others. With a single sprite in the
// list, an inactive dot keeps the image it had.
void ElementTabBottom::Setup(bool isActiveTab) {
    size_t index = isActiveTab ? 0 : 1;
    if (engine::ui::Image* image = imgIcon.get())
        if (index < listSprTab.size()) image->sprite = listSprTab[index];
}

// ---------------------------------------------------------------- TabTopShopCharacter

void TabTopShopCharacter::Start() {
    engine::Ref<TabTopShopCharacter> self = this;
    if (engine::ui::Button* b = btnTab.get())
        listener_ = b->onClick.AddListener([self] {
            if (TabTopShopCharacter* s = self.get()) s->OnClickBtnTab();
        });
}

void TabTopShopCharacter::OnDestroy() {
    if (engine::ui::Button* b = btnTab.get()) b->onClick.RemoveListener(listener_);
}

void TabTopShopCharacter::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    // "type" names the component in content: the kind is "tabType" there.
    r.Field("tabType", type);
    r.Field("btnTab", btnTab);
    r.Field("imgButton", imgButton);
    r.Field("shopController", shopController);
}

void TabTopShopCharacter::RegisterMethods(engine::MethodTable& t) {
    t.Add("OnClickBtnTab", &TabTopShopCharacter::OnClickBtnTab);
}

void TabTopShopCharacter::OnClickBtnTab() {
    // The enum value is the content index itself (PET goes out as 2), so the enum's order must
    // match the order of the shop's contents.
    if (ShopCharacter* shop = shopController.get()) shop->ActiveContentTab(static_cast<int>(type));
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

// ---------------------------------------------------------------- TabEquipmentCharacter

void TabEquipmentCharacter::Start() {
    engine::Ref<TabEquipmentCharacter> self = this;
    if (engine::ui::ScrollRect* scroll = scrollViewController.get())
        pageListener_ = scroll->onPageChanged.AddListener([self](int page) {
            if (TabEquipmentCharacter* s = self.get()) s->ChangeTab(page);
        });
}

void TabEquipmentCharacter::OnDestroy() {
    if (engine::ui::ScrollRect* scroll = scrollViewController.get())
        scroll->onPageChanged.RemoveListener(pageListener_);
}

void TabEquipmentCharacter::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("listPageItems", listPageItems);
    r.Field("rectTransParent", rectTransParent);
    r.Field("scrollViewController", scrollViewController);
}

// currentIndex is written last, so it ends at 0 even if GoToPage reports a page change on the way.
void TabEquipmentCharacter::ToFirstPage() {
    if (engine::ui::RectTransform* content = rectTransParent.get()) content->setAnchoredPosition({0, 0});
    if (engine::ui::ScrollRect* scroll = scrollViewController.get()) scroll->GoToPage(0, false);
    currentIndex = 0;
}

// Handles only the page; the records are used by the subclasses. Unlike Reset, this does not touch
// the dots.
void TabEquipmentCharacter::Init(const std::vector<DataShop>& /*listData*/, bool isRestPosTab) {
    if (!isRestPosTab) return;
    ToFirstPage();
    maxIndex = PageCount();
}

void TabEquipmentCharacter::Reset() {
    ToFirstPage();
    // The dots are set directly here: currentIndex is already 0, so a later ChangeTab(0) would
    // return without redrawing them.
    if (ShopCharacter* shop = ShopCharacter::Current()) shop->SetupTabBottom(0, PageCount());
}

void TabEquipmentCharacter::ChangeTab(int index) {
    if (index == currentIndex) return;
    currentIndex = index;
    if (ShopCharacter* shop = ShopCharacter::Current()) shop->SetupTabBottom(index, PageCount());
}

template <class Item>
void TabEquipmentCharacter::InitItems(const std::vector<engine::Ref<Item>>& items,
                                      const std::vector<DataShop>& listData) {
    // Matches by position: with 12 items and 9 records, items 0 to 8 are filled and 9 to 11
    // hidden, while records beyond the last item are not shown. An empty slot still uses up its
    // record. The item is activated before its Init runs.
    for (size_t i = 0; i < items.size(); ++i) {
        Item* item = items[i].get();
        if (!item) continue;
        bool has = i < listData.size();
        item->gameObject()->SetActive(has);
        if (has) item->Init(listData[i]);
    }
}

void TabHat::Reflect(engine::Reflector& r) {
    TabEquipmentCharacter::Reflect(r);
    r.Field("listItemHats", listItemHats);
}
void TabHat::Init(const std::vector<DataShop>& listData, bool isRestPosTab) {
    TabEquipmentCharacter::Init(listData, isRestPosTab);
    // Runs whether or not the page was reset, so a refresh that keeps the page still updates the
    // items.
    InitItems(listItemHats, listData);
}

void TabContentSkin::Reflect(engine::Reflector& r) {
    TabEquipmentCharacter::Reflect(r);
    r.Field("listItems", listItems);
}
void TabContentSkin::Init(const std::vector<DataShop>& listData, bool isRestPosTab) {
    TabEquipmentCharacter::Init(listData, isRestPosTab);
    InitItems(listItems, listData);
}

void TabContentPet::Reflect(engine::Reflector& r) {
    TabEquipmentCharacter::Reflect(r);
    r.Field("listItems", listItems);
}
// The page count comes from listPageItems, not from the records, so a short list hides items but
// leaves the number of pages unchanged.
void TabContentPet::Init(const std::vector<DataShop>& listData, bool isRestPosTab) {
    TabEquipmentCharacter::Init(listData, isRestPosTab);
    InitItems(listItems, listData);
}

void TabContentSkill::Reflect(engine::Reflector& r) {
    TabEquipmentCharacter::Reflect(r);
    r.Field("listItems", listItems);
}
void TabContentSkill::Init(const std::vector<DataShop>& listData, bool isRestPosTab) {
    TabEquipmentCharacter::Init(listData, isRestPosTab);
    InitItems(listItems, listData);
}
