/*
 * Runs the character shop from opening to closing: Show switches the lobby, the preview objects
 * and the camera, and on opening calls Init, which fills the tabs, shows the first one and sets up
 * the preview figure and pet. Preview pets are made on demand from the templates in PrefabStorage,
 * kept in dictObjPets by id, and the current one is prompted to act by a repeating timer. The
 * Reload functions lay a single tab out again from the same item data. Engine objects are reached
 * through Refs that are tested before use, so a part left unset in the scene is skipped.
 */
#include "interface/lobby/ShopCharacter.h"

#include "characters/Character.h"
#include "characters/PetController.h"
#include "characters/SkinChanger.h"
#include "core/data/PlayerDataManager.h"
#include "core/helpers/CharacterAction.h"
#include "core/helpers/CharacterAnimatorHashedKey.h"
#include "core/hub/IGame.h"
#include "core/hub/PrefabStorage.h"
#include "core/sound/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/scene/Content.h"
#include "interface/UiController.h"
#include "interface/endgame/RewardPayout.h"

namespace {
void PlayButton() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}
// A preview pet stands still: it follows nobody and plans no path.
void StandStill(engine::GameObject* pet) {
    // Both components are switched off rather than removed, and a template that lacks either one
    // is accepted as it is.
    if (auto* follow = pet->GetComponent<PetController>()) follow->setEnabled(false);
    if (auto* agent = pet->GetComponent<engine::NavMeshAgent>()) agent->setEnabled(false);
}
}  // namespace

// The controller is looked up again on each call, so callers need to test the result each time
// rather than count on a shop being there.
ShopCharacter* ShopCharacter::Current() {
    ::UiController* ui = rewardpayout::Ui();
    return ui ? ui->ShopCharater.get() : nullptr;
}

// The listener holds a Ref instead of a bare this, so a click that arrives after the shop is gone
// finds null and does nothing. The id is kept so that OnDestroy can take exactly this listener off
// the button.
void ShopCharacter::Start() {
    engine::Ref<ShopCharacter> self = this;
    if (engine::ui::Button* b = btnClose.get())
        closeListener_ = b->onClick.AddListener([self] {
            if (ShopCharacter* s = self.get()) s->OnBackPressed();
        });
}

void ShopCharacter::OnDestroy() {
    if (engine::ui::Button* b = btnClose.get()) b->onClick.RemoveListener(closeListener_);
}

// The strings are the keys the fields are registered under, so a renamed key no longer matches
// data stored under the old one. The pet map, currentPet and activeTab_ are left out because they
// are filled while the shop runs.
void ShopCharacter::Reflect(engine::Reflector& r) {
    UICanvas::Reflect(r);
    r.Field("listContents", listContents);
    r.Field("listTabsTop", listTabsTop);
    r.Field("dataShopSkin", dataShopSkin);
    r.Field("skinChanger", skinChanger);
    r.Field("objPreview", objPreview);
    r.Field("transPets", transPets);
    r.Field("listObjTabBottom", listObjTabBottom);
    r.Field("objNotEnoughtGold", objNotEnoughtGold);
    r.Field("btnClose", btnClose);
}

void ShopCharacter::RegisterMethods(engine::MethodTable& t) {
    UICanvas::RegisterMethods(t);
    t.Add("OnBackPressed", &ShopCharacter::OnBackPressed);
    t.Add("DisableNotiNotEnoughtGold", &ShopCharacter::DisableNotiNotEnoughtGold);
}

void ShopCharacter::SetCameraOrthographic(bool on) {
    if (engine::Camera* camera = engine::Camera::main()) camera->orthographic = on;
}

// Opening always runs Init again, so each opening starts on tab 0 with freshly laid out items.
// Closing does its work in reverse: notice, player's look, then camera.
void ShopCharacter::Show(bool _isShown, bool isHideMain) {
    // Read before the base call, which may change what IsShow reports. Without this test, a
    // Show(false) on a shop that is already closed would bring the lobby up over whatever is on
    // screen.
    const bool changed = _isShown != IsShow();
    UICanvas::Show(_isShown, isHideMain);
    // The lobby's own buttons (Play among them) would show and take touches beside the shop's
    // panel, over the preview: the lobby steps aside while the shop is open.
    if (changed)
        if (::UiController* ui = rewardpayout::Ui())
            if (::UiMainLobby* lobby = ui->UiMainLobby.get()) lobby->Show(!_isShown, true);
    if (engine::GameObject* preview = objPreview.get()) preview->SetActive(_isShown);
    if (engine::Transform* pets = transPets.get()) pets->gameObject()->SetActive(_isShown);
    if (_isShown) {
        SetCameraOrthographic(true);
        Init();
        return;
    }
    DisableNotiNotEnoughtGold();
    // The player's character wears what is equipped now (none yet before a level: it will
    // when it is made).
    if (IGame* gm = IGame::Instance()) {
        // A failure while dressing the player is logged and goes no further, so the camera below
        // still returns to perspective and the closing completes.
        try {
            gm->RefreshPlayerLook(TypeEquipment::SKIN, 0);
        } catch (const std::exception& e) {
            engine::Log::Debug("ShopCharacter: player look not refreshed: ", e.what());
        }
    }
    SetCameraOrthographic(false);
}

// The base call comes first; the preview's weapon models are put away afterwards, so the figure
// does not hold one at the next opening.
void ShopCharacter::OnBackPressed() {
    UICanvas::OnBackPressed();
    if (SkinChanger* look = skinChanger.get()) look->DisableAllWeapon();
    PlayButton();
}

// Missing item data only leaves the contents unfilled: the tabs are still linked, tab 0 is still
// activated and the preview is still prepared.
void ShopCharacter::Init() {
    const DataShopSkin* data = dataShopSkin.get();
    if (!data) {
        engine::Log::Warning("ShopCharacter: no item data; the tabs stay empty");
    } else {
        // The order must match listContents: hats at 0, skins at 1, pets at 2. The loop stops at
        // the shorter of the two, so with only two contents the pets are skipped, and a fourth
        // content is not filled here.
        const std::vector<DataShop>* lists[] = {&data->listDataShopHats, &data->listDataShopSkins,
                                                &data->listDataShopPets};
        for (size_t i = 0; i < 3 && i < listContents.size(); ++i)
            if (TabEquipmentCharacter* content = listContents[i].get()) content->Init(*lists[i], true);
    }
    // Each top tab gets a link back to this shop, set before the first content is activated.
    for (const engine::Ref<TabTopShopCharacter>& tab : listTabsTop)
        if (TabTopShopCharacter* t = tab.get()) t->shopController = this;
    ActiveContentTab(0);
    if (SkinChanger* look = skinChanger.get()) look->Init(true);
    InitPet();
}

// Hides all contents first, so at most one is visible afterwards. An index outside the list or an
// empty slot returns early with everything hidden; activeTab_ is written only once a content has
// been found.
void ShopCharacter::ActiveContentTab(int idTab) {
    for (const engine::Ref<TabEquipmentCharacter>& content : listContents)
        if (TabEquipmentCharacter* c = content.get()) c->gameObject()->SetActive(false);
    if (idTab < 0 || idTab >= static_cast<int>(listContents.size())) return;
    TabEquipmentCharacter* content = listContents[static_cast<size_t>(idTab)].get();
    if (!content) return;
    activeTab_ = idTab;
    content->gameObject()->SetActive(true);
    content->Reset();
}

// Shows the equipped pet, or none: -1 stands for no pet, and is also used when there is no player
// data. The pets are hidden before that test, so a preview from an earlier visit does not linger.
void ShopCharacter::InitPet() {
    for (auto& [id, pet] : dictObjPets)
        if (engine::GameObject* p = pet.get()) p->SetActive(false);
    PlayerDataManager* data = PlayerDataManager::Instance();
    int id = data ? data->GetIdEquipSkin(TypeEquipment::PET) : -1;
    if (id == -1) return;
    ChangePet(id);
}

// Shows one pet and hides the others. The map is asked first, and a template is instantiated only
// when there is no entry or its object is gone, so browsing back and forth reuses the same
// objects.
void ShopCharacter::ChangePet(int id) {
    for (auto& [petId, pet] : dictObjPets)
        if (engine::GameObject* p = pet.get()) p->SetActive(false);
    engine::GameObject* pet = nullptr;
    if (auto it = dictObjPets.find(id); it != dictObjPets.end()) pet = it->second.get();
    if (!pet) {
        PrefabStorage* store = PrefabStorage::Instance();
        // The id is an index into the templates: with 4 of them, ids 0 to 3 pass, while 4 or -1 is
        // logged and leaves no pet visible.
        if (!store || id < 0 || id >= static_cast<int>(store->Pets.size()) ||
            !store->Pets[static_cast<size_t>(id)]) {
            engine::Log::Error("ShopCharacter: no pet template ", id);
            return;
        }
        pet = engine::Instantiate(store->Pets[static_cast<size_t>(id)].get(), transPets.get());
        if (!pet) return;
        // Done once, when the pet is made; a pet taken from the map already has these components
        // off.
        StandStill(pet);
        dictObjPets[id] = pet;
    }
    pet->SetActive(true);
    currentPet = pet;
    MakePetDoActionRepeating();
}

// The earlier repeat is cancelled first; otherwise every change of pet would add another timer and
// the actions would come faster and faster. Counted from the change, the pet acts at 10 s, 15 s,
// 20 s and so on.
void ShopCharacter::MakePetDoActionRepeating() {
    CancelInvoke();
    engine::Ref<ShopCharacter> self = this;
    InvokeRepeating(
        [self] {
            if (ShopCharacter* s = self.get()) s->MakePetDoAction();
        },
        PetActionDelay, PetActionPeriod);
}

// The pet is read at each tick, not captured by the timer, so the trigger goes to whichever pet is
// current then. A pet without an animator simply stays still.
void ShopCharacter::MakePetDoAction() {
    engine::GameObject* pet = currentPet.get();
    if (!pet) return;
    if (engine::Animator* animator = pet->GetComponentInChildren<engine::Animator>(true))
        animator->SetTrigger(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Action));
}

// The enum value is used directly as the index into listContents, so the two orders must stay the
// same. It passes false where the opening Init passes true, and a tab beyond the list is ignored.
void ShopCharacter::Reload(TypeTabShopCharacter tab, const std::vector<DataShop>& list) {
    auto index = static_cast<size_t>(tab);
    if (index < listContents.size())
        if (TabEquipmentCharacter* content = listContents[index].get()) content->Init(list, false);
}

void ShopCharacter::ReloadLayoutShopHat() {
    if (const DataShopSkin* data = dataShopSkin.get())
        Reload(TypeTabShopCharacter::HAT, data->listDataShopHats);
}
void ShopCharacter::ReloadLayoutShopSkin() {
    if (const DataShopSkin* data = dataShopSkin.get())
        Reload(TypeTabShopCharacter::SKIN, data->listDataShopSkins);
}
void ShopCharacter::ReloadLayoutShopPet() {
    if (const DataShopSkin* data = dataShopSkin.get())
        Reload(TypeTabShopCharacter::PET, data->listDataShopPets);
}
// The skill list is laid out only through this call; Init does not pass it on when the shop opens.
void ShopCharacter::ReloadLayoutShopSkill() {
    if (const DataShopSkin* data = dataShopSkin.get())
        Reload(TypeTabShopCharacter::SKILL, data->listDataShopSkills);
}

// Shows one dot per page and marks the current one. With five dots, countTab 3 and currentTab 1,
// dots 0 to 2 are shown, dot 1 is set up as current, and dots 3 and 4 are hidden. Pages beyond the
// number of dots get none.
void ShopCharacter::SetupTabBottom(int currentTab, int countTab) {
    for (size_t i = 0; i < listObjTabBottom.size(); ++i) {
        ElementTabBottom* dot = listObjTabBottom[i].get();
        if (!dot) continue;
        bool shown = static_cast<int>(i) < countTab;
        dot->gameObject()->SetActive(shown);
        if (shown) dot->Setup(static_cast<int>(i) == currentTab);
    }
}

// There is a single notice object that moves from item to item, so showing it on one takes it away
// from the previous one. The local position is zeroed after the new parent is set, because it is
// measured from that parent.
void ShopCharacter::ActiveNotiNotEnoughtGold(engine::Transform* item) {
    engine::GameObject* notice = objNotEnoughtGold.get();
    if (!notice || !item) return;
    notice->transform()->SetParent(item, false);
    notice->transform()->setLocalPosition({0, 0, 0});
    notice->SetActive(true);
}

void ShopCharacter::DisableNotiNotEnoughtGold() {
    if (engine::GameObject* notice = objNotEnoughtGold.get()) notice->SetActive(false);
}
