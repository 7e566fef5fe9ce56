/*
 * Runs one row of the character shop, from its buttons to the purchase, equip and preview actions
 * behind them. The shared class holds the flow, and the hat, skin, pet and skill classes supply a
 * Kind row with their type, text pattern and labels, plus their own way to remove or preview an
 * item. Init lays the row out from a DataShop record and the saved player data. Actions change
 * that data first and then run Init or reload the whole tab, so the buttons follow the saved
 * state.
 */
#include "interface/lobby/ItemSkinShop.h"

#include "characters/Character.h"
#include "characters/SkinChanger.h"
#include "core/data/DataTexture.h"
#include "core/data/PlayerDataManager.h"
#include "core/data/Profile.h"
#include "core/helpers/Helper.h"
#include "core/sound/SoundManager.h"
#include "core/ui/WaitingCanvas.h"
#include "engine/base/Log.h"
#include "interface/UiController.h"
#include "interface/endgame/RewardPayout.h"
#include "interface/lobby/RetryingVideoRequest.h"
#include "interface/lobby/ShopCharacter.h"

namespace {
void PlayButton() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}
// Replaces the first occurrence of each key and leaves a pattern without that key as it is. "Get
// {0}/{1}" with 1 and 3 becomes "Get 1/3".
std::string Format(std::string_view pattern, int a, int b) {
    std::string out(pattern);
    auto put = [&](std::string_view key, int value) {
        if (size_t at = out.find(key); at != std::string::npos)
            out.replace(at, key.size(), std::to_string(value));
    };
    put("{0}", a);
    put("{1}", b);
    return out;
}
std::string IconOf(TypeEquipment type, int id) {
    PlayerDataManager* data = PlayerDataManager::Instance();
    const DataTexture* icons = data ? data->DataTexture.get() : nullptr;
    if (!icons) return {};
    switch (type) {
        case TypeEquipment::HAT:
            return icons->GetIconHat(id);
        case TypeEquipment::SKIN:
            return icons->GetIconSkin(id);
        case TypeEquipment::PET:
            return icons->GetIconPet(id);
        case TypeEquipment::SKILL:
            return icons->GetIconSkill(id);
        // Kinds without an item icon, such as COIN, give an empty sprite name.
        default:
            return {};
    }
}
}  // namespace

// ---------------------------------------------------------------- ItemSkinShop

void ItemSkinShop::Start() {
    engine::Ref<ItemSkinShop> self = this;
    if (engine::ui::Button* b = btnView.get())
        viewListener_ = b->onClick.AddListener([self] {
            if (ItemSkinShop* s = self.get()) s->OnClickBtnView();
        });
    // One slot for each button, also for the empty entries, so that an index means the same button
    // here and in OnDestroy.
    listeners_.assign(listBtnBehavior.size(), engine::ListenerId{});
    for (size_t i = 0; i < listBtnBehavior.size(); ++i) {
        // The position in the list is later cast to TypeButtonBehavior, so the buttons must be
        // listed in the order of that enum's values.
        const int id = static_cast<int>(i);
        if (engine::ui::Button* b = listBtnBehavior[i].get())
            listeners_[i] = b->onClick.AddListener([self, id] {
                if (ItemSkinShop* s = self.get()) s->OnClickBtnBehaviour(id);
            });
    }
    if (::UiController* ui = rewardpayout::Ui()) shopCharacter = ui->ShopCharater.get();
}

void ItemSkinShop::OnDestroy() {
    if (engine::ui::Button* b = btnView.get()) b->onClick.RemoveListener(viewListener_);
    // Both sizes are checked because Start may not have run, which leaves listeners_ empty, or the
    // button list may have changed since.
    for (size_t i = 0; i < listeners_.size() && i < listBtnBehavior.size(); ++i)
        if (engine::ui::Button* b = listBtnBehavior[i].get()) b->onClick.RemoveListener(listeners_[i]);
    listeners_.clear();
}

void ItemSkinShop::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("icon", icon);
    r.Field("listBtnBehavior", listBtnBehavior);
    r.Field("btnView", btnView);
    r.Field("txtVideo", txtVideo);
    r.Field("txtCoin", txtCoin);
    r.Field("shopCharacter", shopCharacter);
}

void ItemSkinShop::RegisterMethods(engine::MethodTable& t) {
    t.Add("OnClickBtnView", &ItemSkinShop::OnClickBtnView);
}

ShopCharacter* ItemSkinShop::Shop() {
    // Start may have run before the screen controller could be found, so the lookup is repeated
    // until it succeeds. The result can still be null, and callers test it.
    if (!shopCharacter)
        if (::UiController* ui = rewardpayout::Ui()) shopCharacter = ui->ShopCharater.get();
    return shopCharacter.get();
}

// A button missing from the list is skipped without a message, so a row may leave out behaviors it
// doesn't offer.
void ItemSkinShop::ShowButton(TypeButtonBehavior button, bool shown) {
    auto index = static_cast<size_t>(button);
    if (index < listBtnBehavior.size())
        if (engine::ui::Button* b = listBtnBehavior[index].get()) b->gameObject()->SetActive(shown);
}

bool ItemSkinShop::ButtonShown(TypeButtonBehavior button) const {
    auto index = static_cast<size_t>(button);
    const engine::ui::Button* b = index < listBtnBehavior.size() ? listBtnBehavior[index].get() : nullptr;
    // Reads the button's own flag, not whether its parents are visible, so the answer also holds
    // while the shop is closed.
    return b && b->gameObject()->activeSelf();
}

bool ItemSkinShop::IsUnlocked() const {
    PlayerDataManager* data = PlayerDataManager::Instance();
    // Without player data an item counts as locked, and the row then offers the ways to unlock it.
    return data && data->GetUnlockSkin(Kind().type, dataShop.idSkin);
}

bool ItemSkinShop::IsEquipped() const {
    PlayerDataManager* data = PlayerDataManager::Instance();
    return data && data->GetIdEquipSkin(Kind().type) == dataShop.idSkin;
}

std::string ItemSkinShop::VideoText() const {
    PlayerDataManager* data = PlayerDataManager::Instance();
    int watched = data ? data->GetNumberWatchVideoSkin(Kind().type, dataShop.idSkin) : 0;
    return Format(Kind().videoFormat, watched, dataShop.numberVideoUnlock);
}

void ItemSkinShop::Init(const DataShop& data) {
    // Stored first because the checks and texts below read dataShop, as do the later button
    // presses.
    dataShop = data;
    if (!imgBg)
        if (engine::ui::Button* view = btnView.get())
            imgBg = view->gameObject()->GetComponent<engine::ui::Image>();
    // Init runs again after a purchase or a removal, so the buttons of the previous state have to
    // go before the new ones are shown.
    for (int i = 0; i < ButtonCount; ++i)
        ShowButton(static_cast<TypeButtonBehavior>(i), false);
    if (engine::ui::Text* t = txtCoin.get()) t->setText(std::to_string(data.numberCoinUnlock));
    if (engine::ui::Image* image = icon.get()) {
        image->sprite = IconOf(Kind().type, data.idSkin);
        // Has to follow the sprite change, because the native size is taken from the sprite now
        // set.
        image->SetNativeSize();
    }
    // An unlocked item shows a single button, REMOVE or USE, and none of the ways to unlock it.
    if (IsUnlocked()) {
        ShowButton(IsEquipped() ? TypeButtonBehavior::REMOVE : TypeButtonBehavior::USE, true);
        return;
    }
    // These checks are independent, so an item that can be had by coins or by video shows both
    // buttons.
    if (data.Has(TypeUnlockSkin::SPIN)) ShowButton(TypeButtonBehavior::SPIN, true);
    if (data.Has(TypeUnlockSkin::COIN)) ShowButton(TypeButtonBehavior::UNLOCK_BY_COIN, true);
    if (data.Has(TypeUnlockSkin::VIDEO)) {
        ShowButton(TypeButtonBehavior::UNLOCK_BY_VIDEO, true);
        if (engine::ui::Text* t = txtVideo.get()) t->setText(VideoText());
    }
}

void ItemSkinShop::Preview() {
    // Changes only the look of the shop's character. Nothing is saved, so the equipped item stays
    // the same.
    if (ShopCharacter* shop = Shop())
        if (SkinChanger* look = shop->skinChanger.get()) look->ChangeSkin(Kind().type, dataShop.idSkin);
}

void ItemSkinShop::OnClickBtnView() {
    PlayButton();
    Preview();
}

void ItemSkinShop::ReloadTab() {
    // Equipping one item changes the button of the item equipped before it as well, so the whole
    // tab is laid out again rather than just this row.
    ShopCharacter* shop = Shop();
    if (!shop) return;
    switch (Kind().type) {
        case TypeEquipment::HAT:
            shop->ReloadLayoutShopHat();
            break;
        case TypeEquipment::SKIN:
            shop->ReloadLayoutShopSkin();
            break;
        case TypeEquipment::PET:
            shop->ReloadLayoutShopPet();
            break;
        case TypeEquipment::SKILL:
            shop->ReloadLayoutShopSkill();
            break;
        default:
            break;
    }
}

// The shared class has nothing to take off; each kind below brings its own version.
void ItemSkinShop::Remove() {}

void ItemSkinShop::OnClickBtnBehaviour(int idBehaviour) {
    PlayButton();
    // Keeps the cast below within the known behaviors, whatever index a listener passes.
    if (idBehaviour < 0 || idBehaviour >= ButtonCount) return;
    PlayerDataManager* data = PlayerDataManager::Instance();
    switch (static_cast<TypeButtonBehavior>(idBehaviour)) {
        case TypeButtonBehavior::SPIN:
            // The shop closes first, so the wheel doesn't open beneath it.
            if (ShopCharacter* shop = Shop()) shop->OnBackPressed();
            if (::UiController* ui = rewardpayout::Ui()) ui->OpenLuckyWheel();
            break;
        case TypeButtonBehavior::UNLOCK_BY_COIN: {
            // The balance at the press counts, not the one the buttons were laid out with.
            if (rewardpayout::CurrentProfile().GetGold() < dataShop.numberCoinUnlock) {
                // Nothing has been changed at this point. With a price of 500 and a balance of 499
                // the player only gets the notice; a balance of exactly 500 buys the item.
                if (ShopCharacter* shop = Shop()) shop->ActiveNotiNotEnoughtGold(transform());
                return;
            }
            if (data) data->SetUnlockSkin(Kind().type, dataShop.idSkin);
            // Spending is a negative amount through the same call that pays gold, with the kind's
            // label naming the source.
            rewardpayout::AddGold(-dataShop.numberCoinUnlock, Kind().goldLabel);
            // The item now counts as unlocked, so the price buttons give way to USE.
            Init(dataShop);
            break;
        }
        case TypeButtonBehavior::UNLOCK_BY_VIDEO:
            // The waiting screen goes up before the request starts, so it can't appear after an
            // answer that comes at once.
            if (WaitingCanvas* waiting = WaitingCanvas::Instance()) waiting->Show("", nullptr, 15);
            ActionWatchVideo();
            break;
        case TypeButtonBehavior::REMOVE:
            // Remove must change the saved id before Init reads it; then IsEquipped is false and
            // the row returns to USE. Skill 0 is the exception: removing it equips it again, so
            // its row keeps REMOVE.
            Remove();
            Init(dataShop);
            break;
        case TypeButtonBehavior::USE:
            if (data) data->SetIdEquipSkin(Kind().type, dataShop.idSkin);
            PreviewOnUse();
            // Reads the equipped id again for the rows, so it has to come after SetIdEquipSkin.
            ReloadTab();
            break;
    }
}

void ItemSkinShop::ActionWatchVideo() {
    engine::Ref<ItemSkinShop> self = this;
    // The answer can come after the shop has rebuilt its rows, so the callback tests the handle
    // before it touches the row.
    RetryingVideoRequest::Start(*this, Kind().videoPlacement, [self](int x) {
        if (ItemSkinShop* s = self.get()) s->OnRewardedVideo(x);
    });
}

// The amount is ignored: one call counts as one watched video.
void ItemSkinShop::OnRewardedVideo(int /*x*/) {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (!data) return;
    int watched = data->GetNumberWatchVideoSkin(Kind().type, dataShop.idSkin) + 1;
    // With 3 videos needed and 2 saved, this one makes 3 and unlocks the item; with 1 saved it
    // only raises the count. Both values are stored before Init, which reads them for the buttons
    // and the "Get 2/3" text.
    if (watched >= dataShop.numberVideoUnlock) data->SetUnlockSkin(Kind().type, dataShop.idSkin);
    data->SetNumberWatchVideoSkin(Kind().type, dataShop.idSkin, watched);
    Init(dataShop);
}

// ---------------------------------------------------------------- the kinds

const ItemKindRow& ItemHat::Kind() const {
    // One constant row shared by all hats, built on the first call, so returning a reference is
    // fine for the life of the program.
    static const ItemKindRow row{TypeEquipment::HAT, "Get {0}/{1}", "shop_skin_hat", Helper::video_shop_hat};
    return row;
}
void ItemHat::Remove() {
    // The id -1 stands for no hat. It equals no item's index, so no hat row shows as equipped.
    if (PlayerDataManager* data = PlayerDataManager::Instance()) data->SetIdEquipSkin(TypeEquipment::HAT, -1);
}

const ItemKindRow& ItemSkin::Kind() const {
    static const ItemKindRow row{TypeEquipment::SKIN, "Get {0}/{1}", "shop_skin", Helper::video_shop_skin};
    return row;
}
void ItemSkin::Remove() {
    if (PlayerDataManager* data = PlayerDataManager::Instance())
        data->SetIdEquipSkin(TypeEquipment::SKIN, -1);
    // The saved id is -1, but the character still needs a body to show, so its look goes back to
    // skin 0.
    if (ShopCharacter* shop = Shop())
        if (SkinChanger* look = shop->skinChanger.get()) look->ChangeSkin(TypeEquipment::SKIN, 0);
}

const ItemKindRow& ItemPet::Kind() const {
    static const ItemKindRow row{TypeEquipment::PET, "Get {0}/{1}", "shop_pet", Helper::video_shop_pet};
    return row;
}
void ItemPet::Remove() {
    if (PlayerDataManager* data = PlayerDataManager::Instance()) data->SetIdEquipSkin(TypeEquipment::PET, -1);
    // The saved id is already cleared, so the shop sets up its pet from the new state.
    if (ShopCharacter* shop = Shop()) shop->InitPet();
}
void ItemPet::Preview() {
    // Pets are shown through the shop itself rather than through its SkinChanger, so this replaces
    // the shared preview.
    if (ShopCharacter* shop = Shop()) shop->ChangePet(dataShop.idSkin);
}

// The text pattern has no "Get" here, so 1 of 3 watched videos reads "1/3".
const ItemKindRow& ItemSkill::Kind() const {
    // Skills share the pets' video placement.
    static const ItemKindRow row{TypeEquipment::SKILL, "{0}/{1}", "shop_skill", Helper::video_shop_pet};
    return row;
}
void ItemSkill::Remove() {
    // Skill 0 is the default skill.
    if (PlayerDataManager* data = PlayerDataManager::Instance())
        data->SetIdEquipSkin(TypeEquipment::SKILL, 0);
    // The saved skill and the character's look are separate, so both are set to 0 to keep them in
    // agreement.
    if (ShopCharacter* shop = Shop())
        if (SkinChanger* look = shop->skinChanger.get()) look->ChangeSkin(TypeEquipment::SKILL, 0);
}
