/*
 * Carries an event shop item from locked to owned to worn, with the shared flow in ShopEventItem
 * and the storage calls in the face and skin kinds. Init stores the record and chooses the buttons
 * from the state kept by PlayerDataManager; the click handlers change that state and then raise
 * OnEquip or OnUnequip. The handlers do not lay the item out themselves, so the buttons change
 * only when a listener calls Init again. Progress in videos is counted in PlayerPrefs under a key
 * for each item, while gold is read from PlayerDataManager and changed through the game's profile.
 */
#include "interface/lobby/ShopEventItem.h"
#include "core/ui/ScreenParts.h"

#include "core/data/NextBotData.h"
#include "core/data/PlayerDataManager.h"
#include "core/data/Profile.h"
#include "core/hub/IGame.h"
#include "core/sound/SoundManager.h"
#include "core/ui/PopupDialogCanvas.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "services/AdManager.h"
#include "services/AdPlacement.h"

namespace {
using screenparts::ButtonSound;
using screenparts::SetShown;
using TovaskTeam::Sdk::Services::Ads::AdManager;
using TovaskTeam::Sdk::Services::Ads::AdPlacement;
using TovaskTeam::Sdk::Services::Ads::RewardAdStatus;

// A negative amount spends gold: the coin button passes the price with a minus sign. The label
// goes along with the change, and nothing happens while there is no game or profile.
void AddGold(int amount, std::string_view label) {
    IGame* gm = IGame::Instance();
    if (gm && gm->GetProfile()) gm->GetProfile()->AddGold(amount, label);
}
// Without player data the balance counts as 0, so an item with a price above 0 cannot be bought
// then.
int Gold() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    return data ? data->GetGold() : 0;
}
}  // namespace

// One helper binds all four buttons through member pointers, and a button missing from the scene
// is skipped. Each binding keeps the button together with its listener id, since OnDestroy needs
// both to undo it.
void ShopEventItem::Start() {
    engine::Ref<ShopEventItem> self = this;
    auto bind = [&](const engine::Ref<engine::ui::Button>& button, void (ShopEventItem::*fn)()) {
        engine::ui::Button* b = button.get();
        if (!b) return;
        bindings_.push_back({button, b->onClick.AddListener([self, fn] {
                                 if (ShopEventItem* s = self.get()) (s->*fn)();
                             })});
    };
    bind(btnVideo, &ShopEventItem::OnClickBtnVideo);
    bind(btnCoin, &ShopEventItem::OnclickBtnCoin);
    bind(btnUse, &ShopEventItem::OnClickBtnEquip);
    bind(btnRemove, &ShopEventItem::OnClickBtnUnequip);
}

void ShopEventItem::OnDestroy() {
    for (Binding& b : bindings_)
        if (engine::ui::Button* button = b.button.get()) button->onClick.RemoveListener(b.id);
    bindings_.clear();
}

// The two events are registered beside the fields, which is what lets listeners be attached to
// them in the scene.
void ShopEventItem::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("icon", icon);
    r.Field("btnVideo", btnVideo);
    r.Field("txtVideo", txtVideo);
    r.Field("btnCoin", btnCoin);
    r.Field("txtCoin", txtCoin);
    r.Field("btnUse", btnUse);
    r.Field("btnRemove", btnRemove);
    r.Field("itemData", itemData);
    r.Field("OnEquip", OnEquip);
    r.Field("OnUnequip", OnUnequip);
}

void ShopEventItem::RegisterMethods(engine::MethodTable& t) {
    t.Add("OnclickBtnCoin", &ShopEventItem::OnclickBtnCoin);
    t.Add("OnClickBtnVideo", &ShopEventItem::OnClickBtnVideo);
    t.Add("OnClickBtnEquip", &ShopEventItem::OnClickBtnEquip);
    t.Add("OnClickBtnUnequip", &ShopEventItem::OnClickBtnUnequip);
}

void ShopEventItem::Init(const ItemEventData& data) {
    // Must come first: IsUnlocked, IsEquipped and VideoKey of the derived kinds read itemData.Id,
    // so with the old record still in place the buttons would show another item's state.
    itemData = data;
    if (engine::ui::Image* image = icon.get()) {
        image->sprite = IconOf(data.Id);
        image->preserveAspect = true;
    }
    // An owned item shows exactly one of use and remove. A locked one shows coin or video
    // according to its UnlockType, and neither for a type that is not one of these two.
    if (IsUnlocked()) {
        SetShown(btnCoin.get(), false);
        SetShown(btnVideo.get(), false);
        const bool equipped = IsEquipped();
        SetShown(btnUse.get(), !equipped);
        SetShown(btnRemove.get(), equipped);
    } else {
        SetShown(btnUse.get(), false);
        SetShown(btnRemove.get(), false);
        SetShown(btnCoin.get(), data.UnlockType == EventUnlockType::COIN);
        SetShown(btnVideo.get(), data.UnlockType == EventUnlockType::VIDEO);
    }
    // Holding exactly the price is enough: at a price of 100, 100 gold enables the button and 99
    // disables it. This is a snapshot taken at Init and does not follow later changes of the
    // balance.
    if (engine::ui::Button* coin = btnCoin.get()) coin->setInteractable(Gold() >= data.goldPrice);
    if (engine::ui::Text* t = txtCoin.get()) t->setText(std::to_string(data.goldPrice));
    // Progress reads as watched/needed, such as 2/5 after two of five videos.
    if (engine::ui::Text* t = txtVideo.get())
        t->setText(std::to_string(VideosWatched()) + "/" + std::to_string(data.videoPrice));
}

void ShopEventItem::OnclickBtnCoin() {
    // The gold is checked now: it may have been spent since the last Init.
    if (Gold() < itemData.goldPrice) {
        engine::Log::Info("ShopEventItem: ", itemData.goldPrice, " gold needed, ", Gold(), " held");
        return;
    }
    // Payment, unlocking and equipping all come before OnEquip, so listeners that lay the items
    // out again read the new balance and the new equipped id.
    AddGold(-itemData.goldPrice, "event_shop_item");
    UnlockEventItem();
    EquipEventItem();
    OnEquip.Invoke();
    ButtonSound();
}

// The status returned by the call only tells whether something could be shown; the reward itself
// arrives through the callback. By then the item may have been destroyed, so the callback holds a
// Ref and pays nothing once it reads null.
void ShopEventItem::OnClickBtnVideo() {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    engine::Ref<ShopEventItem> self = this;
    RewardAdStatus status = ads->ShowAdsReward(
        [self](int amount) {
            ShopEventItem* item = self.get();
            // The amount only decides whether the video paid. The gold is the fixed bonus,
            // whatever the amount.
            if (amount <= 0 || !item) return;
            AddGold(VideoBonusGold, "video_shop_event_bonus");
            item->OnWatchVideo();
            // Raised after every paid video, including those that do not reach the price yet, so
            // that listeners can refresh the progress text as well.
            item->OnEquip.Invoke();
        },
        AdPlacement::video_shop_skin, true);
    // Only these two outcomes open a dialog; any other status passes without a message.
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance()) {
        if (status == RewardAdStatus::NoVideoNoInterstitialReward) dialog->Show(PopupDialogCanvas::NoVideo);
        if (status == RewardAdStatus::NoInternet) dialog->Show(PopupDialogCanvas::NoInternet);
    }
    ButtonSound();
}

void ShopEventItem::OnClickBtnEquip() {
    EquipEventItem();
    OnEquip.Invoke();
}

void ShopEventItem::OnClickBtnUnequip() {
    UnequipEventItem();
    OnUnequip.Invoke();
}

int ShopEventItem::VideosWatched() const {
    const std::string key = VideoKey();
    return key.empty() ? 0 : engine::PlayerPrefs::GetInt(key, 0);
}

// The new count is stored before the price is compared, so progress lasts between sessions. With a
// price of 3 and 2 stored, this video makes 3, and the item is unlocked and equipped. The test is
// >= rather than ==, so a count already past the price still unlocks.
void ShopEventItem::CountVideo() {
    const std::string key = VideoKey();
    const int count = VideosWatched() + 1;
    engine::PlayerPrefs::SetInt(key, count);
    if (count >= itemData.videoPrice) {
        UnlockEventItem();
        EquipEventItem();
    }
}

// ---- faces ----

std::string ShopEventNextbotItem::IconOf(int id) const {
    // The id is checked against the image list, because records and images come from separate
    // data: with 5 images, ids 0 to 4 have an icon, and 5 or -1 gives an empty name.
    NextBotData* faces = NextBotData::Default();
    if (!faces || id < 0 || id >= static_cast<int>(faces->images.size())) return {};
    return faces->images[static_cast<size_t>(id)];
}

// With no player data the face counts as locked, and IsEquipped likewise answers false.
bool ShopEventNextbotItem::IsUnlocked() const {
    PlayerDataManager* data = PlayerDataManager::Instance();
    return data && data->CheckUnlockNextbot(itemData.Id);
}

bool ShopEventNextbotItem::IsEquipped() const {
    PlayerDataManager* data = PlayerDataManager::Instance();
    return data && data->GetEquipNextbot() == itemData.Id;
}

void ShopEventNextbotItem::UnlockEventItem() {
    if (PlayerDataManager* data = PlayerDataManager::Instance()) data->SetUnlockNextbot(itemData.Id);
}

// The face is equipped before the custom picture is given up. RemoveCustomFace runs only when the
// picture was in use, so an ordinary change of face leaves the list alone.
void ShopEventNextbotItem::EquipEventItem() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (!data) return;
    data->SetEquipNextbot(itemData.Id);
    if (data->GetUsingCustomImage()) {
        data->UnsetUsingCustomImage();
        // Only the picture's own entry goes: without it (its file failed to load at start) the
        // list holds built-in faces alone.
        if (NextBotData* faces = NextBotData::Default()) faces->RemoveCustomFace();
    }
}

// Stores -1, which is no index in the face list, so IsEquipped is false for every face afterwards.
void ShopEventNextbotItem::UnequipEventItem() {
    if (PlayerDataManager* data = PlayerDataManager::Instance()) data->SetEquipNextbot(-1);
}

// ---- skins ----

std::string ShopEventSkinItem::IconOf(int id) const {
    // The icon table hangs off the player data, so either one missing gives an empty name instead
    // of a failed lookup.
    PlayerDataManager* data = PlayerDataManager::Instance();
    const DataTexture* textures = data ? data->DataTexture.get() : nullptr;
    return textures ? textures->GetIconSkin(id) : std::string();
}

bool ShopEventSkinItem::IsUnlocked() const {
    PlayerDataManager* data = PlayerDataManager::Instance();
    return data && data->GetUnlockSkin(TypeEquipment::SKIN, itemData.Id);
}

// Compares with the one equipped id of the SKIN slot, so equipping another skin takes this one off
// without a separate call.
bool ShopEventSkinItem::IsEquipped() const {
    PlayerDataManager* data = PlayerDataManager::Instance();
    return data && data->GetIdEquipSkin(TypeEquipment::SKIN) == itemData.Id;
}

void ShopEventSkinItem::UnlockEventItem() {
    if (PlayerDataManager* data = PlayerDataManager::Instance())
        data->SetUnlockSkin(TypeEquipment::SKIN, itemData.Id);
}

void ShopEventSkinItem::EquipEventItem() {
    if (PlayerDataManager* data = PlayerDataManager::Instance())
        data->SetIdEquipSkin(TypeEquipment::SKIN, itemData.Id);
}

// The slot is never left empty: skin 0 becomes the equipped one, and IsEquipped then holds for an
// item whose Id is 0.
void ShopEventSkinItem::UnequipEventItem() {
    if (PlayerDataManager* data = PlayerDataManager::Instance()) data->SetIdEquipSkin(TypeEquipment::SKIN, 0);
}
