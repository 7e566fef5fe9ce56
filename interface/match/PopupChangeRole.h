#pragma once
// The change-role offer of the mid-match break: offers of human weapon roles that replace the
// player's weapon, each paid for with a rewarded video. The game is paused while it is open:
// play holds at once, the time scale goes to 0 half a second (scaled) later unless the popup
// closed first. A non-human player sees the booster part instead of the offers. The popup
// closes by itself when the match leaves play, so it never stays over the end of a match.
#include <vector>

#include "core/ui/UICanvas.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "interface/match/RoleBag.h"
#include "interface/match/RoleChooserItem.h"

class PopupChangeRole : public UICanvas {
  public:
    std::vector<engine::Ref<RoleChooserItem>> roleChooserItems;
    // Switched on at each opening.
    std::vector<engine::Ref<engine::GameObject>> itemBoosters;
    engine::Ref<engine::ui::Button> btNoThanks;
    // The offers (a human player) and the boosters (a non-human player).
    engine::Ref<engine::GameObject> RoleSection;
    engine::Ref<engine::GameObject> ItemSection;
    // The quest-time booster of each part, shown while a timed quest (3 or 4) runs.
    engine::Ref<engine::GameObject> timeBoosterRole;
    engine::Ref<engine::GameObject> timeBoosterItem;
    engine::Ref<RoleChooserItem> roleChosenItem;
    RoleBag::Bag choosableRoles;

    // The bag's filling: the human weapon roles but Vector.
    static const std::vector<Role>& ChangeRoles();
    // A role from the bag that is not `current`; refills the bag when it is empty, also when
    // only `current` was left in it.
    static Role DrawFor(std::vector<Role>& bag, Role current);

    void Start() override;
    void OnDestroy() override;
    void Show(bool _isShown, bool isHideMain) override;
    void ChooseRole(RoleChooserItem* item);
    // Closes (which resumes play), then gives the player the offered role's weapon; a gun's
    // damage goes back to its data's base damage.
    void OnRewarded();
    // Unless a level loads: the end-game advertisement point on "in_game_popup", and closing.
    void OnNoThanks();

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

  private:
    void Open();
    void Close();
    void SetListMask(bool enabled);
    engine::Routine DelayPause();
    engine::Coroutine pendingPause_;
    engine::ListenerId noThanksListener_ = {};
    engine::Ref<engine::ui::Button> noThanksBound_;
};
