/*
 * Offers the player a new weapon role while play is paused. Showing the popup draws one role per
 * slot from a bag that lasts between openings. A click on an offer goes through ChooseRole to a
 * rewarded video, whose reward arrives in OnRewarded. The reward, the refusal and the match
 * leaving play all close through Show(false), and Close undoes what Open set up: the list mask,
 * the listener, the waiting coroutine and the pause.
 */
#include "interface/match/PopupChangeRole.h"

#include "characters/Character.h"
#include "core/helpers/EnumUti.h"
#include "core/hub/EventBroker.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "core/hub/Yielders.h"
#include "engine/base/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "interface/match/RoleOffer.h"
#include "interface/match/UiShowRole.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/RaycastWeapon.h"
#include "world/SideQuestManager.h"

namespace {
constexpr float PauseDelay = 0.5f;

Character* LevelPlayer() {
    ILevel* level = ILevel::Instance();
    return level ? level->Player() : nullptr;
}
}  // namespace

const std::vector<Role>& PopupChangeRole::ChangeRoles() {
    static const std::vector<Role> roles = {Role::Pistol, Role::ShotGun, Role::M16, Role::SMG,
                                            Role::Sniper, Role::Gatling, Role::Bat, Role::Sword};
    return roles;
}

// The current role is struck from the bag before the draw, which RoleBag::Draw needs to be
// non-empty. If the bag holds only Bat and the player is Bat, the removal empties it; the refill
// brings eight roles, Bat goes again and seven remain to draw from. A current role outside
// ChangeRoles removes nothing.
Role PopupChangeRole::DrawFor(std::vector<Role>& bag, Role current) {
    RoleBag::RefillIfEmpty(bag, ChangeRoles());
    RoleBag::Remove(bag, current);
    if (bag.empty()) {
        bag = ChangeRoles();
        RoleBag::Remove(bag, current);
    }
    return RoleBag::Draw(bag);
}

void PopupChangeRole::Start() {
    if (engine::ui::Button* button = btNoThanks.get()) {
        noThanksListener_ = button->onClick.AddListener([this] { OnNoThanks(); });
        // The listener id belongs to this very button, so the button is kept with it. OnDestroy
        // then unbinds from the right one even if btNoThanks has been given another value.
        noThanksBound_ = button;
    } else {
        engine::Log::Warning("PopupChangeRole: no refusal button");
    }
}

void PopupChangeRole::OnDestroy() {
    if (engine::ui::Button* button = noThanksBound_.get()) button->onClick.RemoveListener(noThanksListener_);
    if (auto* broker = EventBroker::Instance()) broker->OnExitIngameState.RemoveListeners(this);
}

void PopupChangeRole::Show(bool _isShown, bool isHideMain) {
    // Read before the base class changes it. Only a real change of visibility opens or closes, so
    // showing an open popup again neither redraws the offers nor starts a second pause.
    const bool wasShown = IsShow();
    UICanvas::Show(_isShown, isHideMain);
    if (_isShown && !wasShown) Open();
    if (!_isShown && wasShown) Close();
}

void PopupChangeRole::Open() {
    SetListMask(true);
    if (!choosableRoles) choosableRoles.emplace();
    Character* player = LevelPlayer();
    const Role current = player ? player->GetRole() : Role::Human;
    for (size_t i = 0; i < roleChooserItems.size(); ++i) {
        RoleChooserItem* item = roleChooserItems[i].get();
        if (!item) continue;
        item->Init(DrawFor(*choosableRoles, current));
        // The callback holds a Ref instead of the raw pointer, so a click after the item is gone
        // is dropped by the test inside.
        engine::Ref<RoleChooserItem> ref = item;
        RoleOffer::Bind(*item, [this, ref] {
            if (ref) ChooseRole(ref.get());
        });
    }
    for (auto& booster : itemBoosters)
        if (engine::GameObject* g = booster.get()) g->SetActive(true);
    const bool human = EnumUti::IsHuman(current);
    if (RoleSection) RoleSection->SetActive(human);
    if (ItemSection) ItemSection->SetActive(!human);
    SideQuestManager* quests = SideQuestManager::Instance();
    const bool timedQuest = quests && (quests->currentQuest == 3 || quests->currentQuest == 4);
    if (timeBoosterRole) timeBoosterRole->SetActive(timedQuest && human);
    if (timeBoosterItem) timeBoosterItem->SetActive(timedQuest && !human);

    // Play leaves while the popup is open (a result reached in its first half second): it
    // closes, so neither it nor its pause outlives play.
    if (auto* broker = EventBroker::Instance()) {
        // Removing first leaves one listener at most, however often the popup opens.
        broker->OnExitIngameState.RemoveListeners(this);
        broker->OnExitIngameState.AddListener(this, [this] { Show(false, true); });
    }
    if (IGame* game = IGame::Instance()) game->SetPaused(true);
    // Kept so that Close can cancel it. Otherwise a popup closed within the half second would have
    // play stopped by the late Pause, with nothing left to resume it.
    pendingPause_ = StartCoroutine(DelayPause());
    std::string offers;
    for (auto& item : roleChooserItems)
        if (item) offers += (offers.empty() ? "" : ", ") + UiShowRole::RoleName(item->Role);
    engine::Log::Info("PopupChangeRole: ", human ? "offers " : "boosters; offers drawn ", offers);
}

engine::Routine PopupChangeRole::DelayPause() {
    co_await Yielders::Get(PauseDelay);
    // Cleared before pausing, so Close does not try to stop a coroutine that has already done its
    // wait.
    pendingPause_ = {};
    if (IGame* game = IGame::Instance()) game->Pause();
}

void PopupChangeRole::Close() {
    SetListMask(false);
    if (auto* broker = EventBroker::Instance()) broker->OnExitIngameState.RemoveListeners(this);
    if (pendingPause_) {
        StopCoroutine(pendingPause_);
        pendingPause_ = {};
    }
    if (IGame* game = IGame::Instance()) {
        // Both levels of the pause are lifted, even when the popup closes before the delayed Pause
        // was reached.
        game->SetPaused(false);
        game->Resume();
    }
}

void PopupChangeRole::SetListMask(bool enabled) {
    SideQuestManager* quests = SideQuestManager::Instance();
    if (engine::ui::Mask* mask = quests ? quests->listMask.get() : nullptr) mask->setEnabled(enabled);
}

void PopupChangeRole::ChooseRole(RoleChooserItem* item) {
    roleChosenItem = item;
    // The video may end after this popup is destroyed, so the callback checks a Ref before calling
    // back.
    engine::Ref<PopupChangeRole> self = this;
    RoleOffer::RequestVideo(this, [self] {
        if (self) self->OnRewarded();
    });
}

void PopupChangeRole::OnRewarded() {
    // A video that ends after the popup closed (the match left play while it ran) changes
    // nothing.
    if (!IsShow()) {
        engine::Log::Info("PopupChangeRole: a video ended after the popup closed; ignored");
        return;
    }
    // Closing comes before the checks below, so play resumes even when the item or the player
    // turns out to be gone.
    Show(false, true);
    RoleChooserItem* item = roleChosenItem.get();
    Character* player = LevelPlayer();
    ::CharacterWeaponManager* weapons = player ? player->CharacterWeaponManager() : nullptr;
    if (!item || !weapons) {
        // The level went while the video ran.
        engine::Log::Warning("PopupChangeRole: no player to give the offer to");
        return;
    }
    weapons->SwitchWeapon(item->Role);
    // Looked up after the switch, so the reset applies to the weapon now held. A weapon that is
    // not a RaycastWeapon fails the cast and is left alone.
    if (auto* gun = dynamic_cast<RaycastWeapon*>(weapons->Weapon())) gun->SetOriginalDamageBareme();
    engine::Log::Info("PopupChangeRole: the player is now ", UiShowRole::RoleName(item->Role));
}

void PopupChangeRole::OnNoThanks() {
    IGame* game = IGame::Instance();
    // During a level load the click is ignored and the popup stays as it is.
    if (!game || game->IsLoadingLevel()) return;
    game->ShowInterAdsEndGame("in_game_popup");
    Show(false, true);
}

void PopupChangeRole::Reflect(engine::Reflector& r) {
    UICanvas::Reflect(r);
    r.Field("roleChooserItems", roleChooserItems);
    r.Field("itemBoosters", itemBoosters);
    r.Field("btNoThanks", btNoThanks);
    r.Field("RoleSection", RoleSection);
    r.Field("ItemSection", ItemSection);
    r.Field("timeBoosterRole", timeBoosterRole);
    r.Field("timeBoosterItem", timeBoosterItem);
}

void PopupChangeRole::RegisterMethods(engine::MethodTable& t) {
    UICanvas::RegisterMethods(t);
    t.Add("OnNoThanks", &PopupChangeRole::OnNoThanks);
}
