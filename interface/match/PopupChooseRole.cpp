/*
 * Runs the role choice that precedes a match. Opening draws three offers from bags that persist
 * between openings and binds each to a slot. Accepting one goes through ChooseRole and a video to
 * OnRewarded, which forces the role on the level; refusing clears any forced role. Both answers
 * then move the game to SHOW_ROLE, and both are ignored once the popup is no longer shown.
 */
#include "interface/match/PopupChooseRole.h"

#include "core/helpers/EnumUti.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "engine/base/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "interface/match/RoleOffer.h"
#include "interface/match/UiShowRole.h"

const std::vector<Role>& PopupChooseRole::HumanRoles() {
    static const std::vector<Role> roles = {Role::Pistol,  Role::ShotGun, Role::M16, Role::SMG,  Role::Sniper,
                                            Role::Gatling, Role::Vector,  Role::Bat, Role::Sword};
    return roles;
}

const std::vector<Role>& PopupChooseRole::MonsterRoles() {
    static const std::vector<Role> roles = {Role::Blue,  Role::Green,  Role::Alphabet, Role::NextBot,
                                            Role::Evil,  Role::Bambam, Role::Fiddle,   Role::Fliin,
                                            Role::Jumbo, Role::Opila,  Role::Vorn,     Role::Vornbie};
    return roles;
}

// Built once, on the first call, from the two lists above: 9 human and 12 non-human roles make 21.
// A role added to either list therefore joins this one by itself.
const std::vector<Role>& PopupChooseRole::AllRoles() {
    static const std::vector<Role> roles = [] {
        std::vector<Role> all = HumanRoles();
        all.insert(all.end(), MonsterRoles().begin(), MonsterRoles().end());
        return all;
    }();
    return roles;
}

void PopupChooseRole::Start() {
    if (engine::ui::Button* button = btNoThanks.get()) {
        noThanksListener_ = button->onClick.AddListener([this] { OnNoThanks(); });
        noThanksBound_ = button;
    } else {
        engine::Log::Warning("PopupChooseRole: no refusal button");
    }
}

void PopupChooseRole::OnDestroy() {
    if (engine::ui::Button* button = noThanksBound_.get()) button->onClick.RemoveListener(noThanksListener_);
}

void PopupChooseRole::Show(bool _isShown, bool isHideMain) {
    // Taken before the base class updates the shown state. Showing an open popup again must not
    // draw again, since each draw uses up roles from the bags.
    const bool opening = _isShown && !IsShow();
    UICanvas::Show(_isShown, isHideMain);
    if (!opening) return;
    if (!choosableHumanRoles) choosableHumanRoles.emplace();
    if (!choosableMonsterRoles) choosableMonsterRoles.emplace();
    if (!choosableRoles) choosableRoles.emplace();
    std::vector<Role>& human = *choosableHumanRoles;
    std::vector<Role>& monster = *choosableMonsterRoles;
    std::vector<Role>& any = *choosableRoles;

    Role offers[3];
    RoleBag::RefillIfEmpty(human, HumanRoles());
    offers[0] = RoleBag::Draw(human);
    // A role offered from its own bag also leaves the shared bag, if that bag still holds it.
    RoleBag::Remove(any, offers[0]);

    RoleBag::RefillIfEmpty(monster, MonsterRoles());
    offers[1] = RoleBag::Draw(monster);
    RoleBag::Remove(any, offers[1]);

    RoleBag::RefillIfEmpty(any, AllRoles());
    // The first two draws may have emptied their bags. Refilling them before the third draw means
    // its role is struck from a filled bag: if Bat was the last human role, the bag returns with 9
    // roles, and a third offer of Sword leaves 8.
    RoleBag::RefillIfEmpty(human, HumanRoles());
    RoleBag::RefillIfEmpty(monster, MonsterRoles());
    offers[2] = RoleBag::Draw(any);
    // The third offer can be of either kind, so its kind decides which of the two bags loses it.
    RoleBag::Remove(EnumUti::IsHuman(offers[2]) ? human : monster, offers[2]);

    if (roleChooserItems.size() < 3)
        engine::Log::Warning("PopupChooseRole: ", roleChooserItems.size(), " offer slots; three are drawn");
    // With fewer slots the remaining offers are not shown, though their roles have left the bags.
    // Slots past the third are not touched.
    for (size_t i = 0; i < 3 && i < roleChooserItems.size(); ++i) {
        RoleChooserItem* item = roleChooserItems[i].get();
        if (!item) continue;
        item->Init(offers[i]);
        engine::Ref<RoleChooserItem> ref = item;
        RoleOffer::Bind(*item, [this, ref] {
            if (ref) ChooseRole(ref.get());
        });
    }
    engine::Log::Info("PopupChooseRole: offers ", UiShowRole::RoleName(offers[0]), ", ",
                      UiShowRole::RoleName(offers[1]), ", ", UiShowRole::RoleName(offers[2]));
}

void PopupChooseRole::ChooseRole(RoleChooserItem* item) {
    roleChosenItem = item;
    // The video can outlast the popup, so the callback holds a Ref and tests it first.
    engine::Ref<PopupChooseRole> self = this;
    RoleOffer::RequestVideo(this, [self] {
        if (self) self->OnRewarded();
    });
}

void PopupChooseRole::OnRewarded() {
    // A video that ends after the popup was answered (refused, or the match moved on while it
    // played) changes nothing: the role was drawn already.
    IGame* game = IGame::Instance();
    if (!IsShow() || !game || game->GetGameState() != GameState::CHOOSE_ROLE) {
        engine::Log::Info("PopupChooseRole: a video ended after the choice was made; ignored");
        return;
    }
    Show(false, true);
    // While a level loads, the popup closes but neither the role nor the game state is changed.
    if (game->IsLoadingLevel()) return;
    RoleChooserItem* item = roleChosenItem.get();
    ILevel* level = game->ActiveLevel();
    if (!item || !level) {
        engine::Log::Warning("PopupChooseRole: the chosen offer or the level is gone; the role is drawn");
        // Without an offer to apply, the level goes back to drawing the role, and the state still
        // advances below so the match is not stuck at the choice.
        if (level) level->UnforcePlayerRole();
    } else {
        // The weapon index was picked when the slot was filled, and is -1 if the role had no data.
        level->ForcePlayerRole(item->Role, item->WeaponIndex);
        engine::Log::Info("PopupChooseRole: chose ", UiShowRole::RoleName(item->Role), " (weapon model ",
                          item->WeaponIndex, ")");
    }
    game->ChangeGameState(GameState::SHOW_ROLE);
}

void PopupChooseRole::OnNoThanks() {
    IGame* game = IGame::Instance();
    // The shown test makes a second click, after the popup has closed, do nothing; otherwise it
    // would change the game state again.
    if (!IsShow() || !game || game->IsLoadingLevel()) return;
    if (ILevel* level = game->ActiveLevel()) level->UnforcePlayerRole();
    engine::Log::Info("PopupChooseRole: refused; the role is drawn");
    game->ChangeGameState(GameState::SHOW_ROLE);
    Show(false, true);
}

void PopupChooseRole::Reflect(engine::Reflector& r) {
    UICanvas::Reflect(r);
    r.Field("roleChooserItems", roleChooserItems);
    r.Field("btNoThanks", btNoThanks);
}

void PopupChooseRole::RegisterMethods(engine::MethodTable& t) {
    UICanvas::RegisterMethods(t);
    t.Add("OnNoThanks", &PopupChooseRole::OnNoThanks);
}
