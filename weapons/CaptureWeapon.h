#pragma once
// The Daddy role's weapon: the view cone of the melee weapons, but a hit grabs the victim and
// holds it in front of the wielder's camera instead of hurting it. A player Daddy grabs on the
// first hit, a bot Daddy on the third hit on the same victim; a grabbed player loses the
// level. While holding, the weapon does not attack. It lets go when the hub reports a baby put
// into the crib or a revived level; on a revive it also frees a held player.
//
// The hub keeps this weapon's capture state (not the weapon) for as long as its listeners
// last, until the level-load clear: a weapon superseded by a new role still lets go of what
// it held, and the hub never calls into a freed weapon.
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"
#include "weapons/ConeFOVWeapon.h"

class CaptureWeapon : public ConeFOVWeapon {
  public:
    explicit CaptureWeapon(Character* wielder);

    void OnUpdate() override;
    AttackType ShouldAIAttack() override;
    bool CanKill(Character* other) override;
    void Execute(Character* other) override;
    void DestroyBreakableObjects() override;

    void Capture(Character* victim);
    // Lets go for a new capture: the wielder's "Skill" becomes 3.
    void Uncapture();
    bool IsCaptured() const { return state->isCaptured; }
    Character* Captured() const { return state->victim.get(); }
    // Hits a bot Daddy landed on a victim so far.
    int CapTime(Character* victim) const;

    // A bot Daddy's hit count above which the victim is grabbed.
    static constexpr int HitsBeforeCapture = 2;

  private:
    struct State {
        bool isCaptured = false;
        engine::Ref<Character> wielder;
        engine::Ref<Character> victim;
    };
    static void Uncapture(State& state, bool revive);

    std::shared_ptr<State> state = std::make_shared<State>();
    // Hits taken by each victim so far; a flat list with room for a crowd, so a new victim in
    // play makes no allocation.
    std::vector<std::pair<Character*, int>> capTime;
    std::pair<Character*, int>* CapEntry(Character* victim);
};
