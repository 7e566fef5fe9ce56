/*
 * Fills a pick-up with a weapon model and, frame by frame, looks for a player to give its role to.
 * SetRole picks and copies a model, and SetWeaponUser shows it and records the role. Update then
 * either hands the pick-up over through Take or sends it back through ReturnToPool. Both ends
 * despawn the object, but only Take raises OnPickedUp, which is what a registered pick-up's
 * manager answers with a delayed replacement.
 */
#include "weapons/WeaponPicker.h"

#include <cmath>

#include "characters/Character.h"
#include "characters/RoleData.h"
#include "core/helpers/EnumUti.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "core/hub/SimplePool.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/RaycastWeapon.h"
#include "weapons/WeaponPickerManager.h"
#include "weapons/WeaponUser.h"

void WeaponPicker::Reflect(engine::Reflector& r) {
    r.Field("radius", radius);
    r.Field("sphere", sphere);
    r.Field("Role", role);
    r.Field("position", position);
    r.Field("model", model);
}

// InReach measures from this recorded point, so moving the transform later does not move the
// reach.
void WeaponPicker::Start() {
    position = transform()->position();
}

void WeaponPicker::SetRole(::Role newRole) {
    IGame* gm = IGame::Instance();
    const auto index = static_cast<size_t>(newRole);
    // The role doubles as the index into the role data, so a value past the end of the list, like
    // a missing game manager, gives no data and therefore no model.
    RoleData* data = gm && index < gm->RoleDatas().size() ? gm->RoleDatas()[index].get() : nullptr;
    WeaponUser* chosen = nullptr;
    if (data && !data->weaponUsers.empty())
        chosen = data->weaponUsers[static_cast<size_t>(
                                       engine::Random::Range(0, static_cast<int>(data->weaponUsers.size())))]
                     .get();
    engine::Transform* holder = sphere ? sphere.get() : transform();
    // A null model is passed on deliberately: SetWeaponUser logs it and sends the pick-up back, so
    // callers must check afterwards that the pick-up still has its model.
    SetWeaponUser(chosen ? engine::Instantiate(chosen, holder) : nullptr, newRole);
}

void WeaponPicker::SetWeaponUser(WeaponUser* weaponModel, ::Role newRole) {
    if (!weaponModel) {
        engine::Log::Info("Empty model. Going to clean up");
        ReturnToPool();
        return;
    }
    role = newRole;
    engine::Transform* t = weaponModel->transform();
    t->SetParent(sphere ? sphere.get() : transform(), true);
    // Update sends back a pick-up whose model is not active in the hierarchy, so the model has to
    // be switched on here.
    weaponModel->gameObject()->SetActive(true);
    t->setLocalScale(engine::Vec3(1));
    t->setLocalRotation(engine::math::kIdentity);
    model = weaponModel;
}

bool WeaponPicker::InReach(Character* character) const {
    if (!character) return false;
    const engine::Vec3 at = character->transform()->position();
    if (std::abs(at.y - position.y) >= MaxHeightDifference) return false;
    const float dx = at.x - position.x;
    const float dz = at.z - position.z;
    engine::CharacterController* controller = character->CharacterController();
    const float c = (controller ? controller->radius() : 0.f) * character->ScaleRatio;
    // With a radius of 1, a controller radius of 0.5 and a ScaleRatio of 2, the reach is 2;
    // offsets of 1.2 and 1.5 give 1.44 + 2.25 = 3.69, which is within 4.
    const float reach = radius + c;
    return dx * dx + dz * dz <= reach * reach;
}

void WeaponPicker::Update() {
    if (!model || !model->gameObject()->activeInHierarchy()) {
        ReturnToPool();
        return;
    }
    ILevel* level = ILevel::Instance();
    if (!level) return;
    const auto& characters = level->Characters();
    for (size_t i = 0; i < characters.size(); ++i) {
        Character* c = characters[i].get();
        if (!c || !c->IsAlive() || !c->IsPlayer()) continue;
        if (EnumUti::IsHuman(role) && !EnumUti::IsHuman(c->GetRole())) continue;
        // The player is being moved or set up: its figure is off its body.
        if (!c->scaleObject || !c->scaleObject->transform()->parent()) continue;
        if (!InReach(c)) continue;
        Take(c);
        // Take has despawned this pick-up, so the loop must stop here, and a single player gets
        // it.
        return;
    }
}

void WeaponPicker::Take(Character* player) {
    if (::CharacterWeaponManager* weapons = player->CharacterWeaponManager()) {
        // The switch comes first because the weapon read on the next line must be the one of the
        // new role.
        weapons->SwitchWeapon(role);
        if (auto* gun = dynamic_cast<RaycastWeapon*>(weapons->Weapon())) gun->SetOriginalDamageBareme();
    }
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayFxSound(SoundManager::Other::WeaponTake, player->audioSource.get());
    OnPickedUp.Invoke(this);
    // Taken: the listeners have let go of it already; it leaves the level.
    manager = nullptr;
    SimplePool::Despawn(gameObject());
}

void WeaponPicker::Clean() {
    ReturnToPool();
}

void WeaponPicker::ReturnToPool() {
    // The manager is null until Register has run, so a pick-up that fails while it is being set up
    // has no lists to leave.
    if (WeaponPickerManager* m = manager.get()) m->Forget(this);
    manager = nullptr;
    SimplePool::Despawn(gameObject());
}
