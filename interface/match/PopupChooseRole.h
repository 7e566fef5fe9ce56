#pragma once
// The choice of role before a match, opened by the CHOOSE_ROLE state on levels that offer
// one: a human role, a non-human role and any role, each paid for with a rewarded video; a
// refusal lets the level draw the role at random. The three bags live as long as the popup
// (the whole run), so every role of a bag is offered once before any comes again.
#include <vector>

#include "core/ui/UICanvas.h"
#include "engine/scene/Event.h"
#include "engine/ui/Button.h"
#include "interface/match/RoleBag.h"
#include "interface/match/RoleChooserItem.h"

class PopupChooseRole : public UICanvas {
  public:
    // At least three: offer 0 human, offer 1 non-human, offer 2 any role.
    std::vector<engine::Ref<RoleChooserItem>> roleChooserItems;
    engine::Ref<engine::ui::Button> btNoThanks;
    // The offer being paid for.
    engine::Ref<RoleChooserItem> roleChosenItem;
    RoleBag::Bag choosableHumanRoles;
    RoleBag::Bag choosableMonsterRoles;
    RoleBag::Bag choosableRoles;

    // The bags' fillings, in order.
    static const std::vector<Role>& HumanRoles();
    static const std::vector<Role>& MonsterRoles();
    static const std::vector<Role>& AllRoles();

    // Binds the refusal button.
    void Start() override;
    void OnDestroy() override;
    // Opening draws the three offers and binds their buttons.
    void Show(bool _isShown, bool isHideMain) override;
    // Asks for the video on "video_reward_choose_role"; its reward takes the offer.
    void ChooseRole(RoleChooserItem* item);
    // Closes, then (unless a level loads) forces the offer's role and weapon on the level and
    // goes on to SHOW_ROLE.
    void OnRewarded();
    // Unless a level loads: the role is drawn at random, SHOW_ROLE, and the popup closes.
    void OnNoThanks();

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

  private:
    engine::ListenerId noThanksListener_ = {};
    engine::Ref<engine::ui::Button> noThanksBound_;
};
