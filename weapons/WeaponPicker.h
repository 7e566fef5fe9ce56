#pragma once
// A weapon pick-up: a weapon model lying on the floor (under `sphere`) that gives the player
// its role when the player walks into it. Each frame it tests every character of the level:
// the first living player within reach (ground-plane distance at most `radius` + the player's
// radius, height within 3 units) takes it, unless the player is a monster and the pick-up's
// role is human. A taken pick-up raises OnPickedUp and goes; so does one whose model is
// missing or hidden, untaken.
#include "core/data/Role.h"
#include "core/hub/BrokerEvent.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Character;
class WeaponPickerManager;
class WeaponUser;

class WeaponPicker : public engine::Component {
  public:
    // Reach of the pick-up and the size of the free spot it needs.
    float radius = 1;
    engine::Ref<engine::Transform> sphere;  // holds the model
    ::Role role = ::Role::Human;            // the role it gives
    // Its position, recorded when it starts running.
    engine::Vec3 position{0};
    engine::Ref<WeaponUser> model;
    BrokerEvent<WeaponPicker*> OnPickedUp;

    // A character this far above or below the pick-up cannot take it.
    static constexpr float MaxHeightDifference = 3;

    float Radius() const { return radius; }
    ::Role GetRole() const { return role; }

    void Start() override;
    void Update() override;

    // Shows a new copy of a random model of the role (of the game manager's role data) and
    // gives that role.
    void SetRole(::Role newRole);
    // Shows `weaponModel` under `sphere` and gives `newRole`. Without a model: logged, and the
    // pick-up goes back untaken.
    void SetWeaponUser(WeaponUser* weaponModel, ::Role newRole);
    // Whether `character` reaches the pick-up (the height and distance tests of the reach
    // test, nothing about who it is).
    bool InReach(Character* character) const;
    // Goes back untaken (nothing calls it).
    void Clean();

    // The manager that keeps this pick-up in its lists; told when it goes untaken.
    engine::Ref<WeaponPickerManager> manager;

    void Reflect(engine::Reflector& r) override;

  private:
    void Take(Character* player);
    void ReturnToPool();
};
