/*
 * Shows a weapon model's attack effect and switches the model between the first-person and the
 * default layer. Start warms the effect pool, and each attack frame takes a copy from it and
 * remembers it in newFx; the hammer differs only in where the copy goes. The two layer methods are
 * a pair: the second undoes the camera offset and the layer set by the first.
 */
#include "weapons/WeaponUser.h"

#include "characters/CameraController.h"
#include "core/hub/IGame.h"
#include "core/hub/PrefabStorage.h"
#include "core/hub/SimplePool.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "weapons/PresetPositioner.h"

namespace {

// A pooled copy of the effect template, parented to the shared prefab store and switched on.
engine::GameObject* SpawnEffect(engine::GameObject* fx, const engine::Vec3& pos, const engine::Quat& rot) {
    engine::GameObject* copy = SimplePool::Spawn(fx, pos, rot, false);
    if (!copy) return nullptr;
    // The template sits on the model, so its world scale includes the scale of its parents; the
    // pooled copy has left that hierarchy and needs it set explicitly.
    copy->transform()->setLocalScale(fx->transform()->lossyScale());
    if (PrefabStorage* store = PrefabStorage::Instance())
        copy->transform()->SetParent(store->transform(), true);
    copy->SetActive(true);
    return copy;
}

void MoveRenderers(const std::vector<engine::Ref<engine::GameObject>>& renderers, const char* layerName) {
    int layer = engine::Layers::NameToLayer(layerName);
    // An unknown layer name leaves the renderers on the layer they have.
    if (layer < 0) return;
    for (const auto& r : renderers) {
        if (r) r->setLayer(layer);
    }
}

// The camera rig's weapon camera, when there is one.
engine::Transform* WeaponCameraTransform() {
    IGame* gm = IGame::Instance();
    CameraController* rig = gm ? gm->MainCamera() : nullptr;
    return rig && rig->WeaponCamera ? rig->WeaponCamera->transform() : nullptr;
}

}  // namespace

void WeaponUser::Start() {
    // The stack is checked first, so models sharing a template don't each add a copy while one is
    // waiting.
    if (fx && SimplePool::GetStackCount(fx.get()) == 0) SimplePool::Preload(fx.get(), 1);
}

void WeaponUser::OnAttackFrame() {
    if (!fx) return;
    engine::Transform* t = fx->transform();
    newFx = SpawnEffect(fx.get(), t->position(), t->rotation());
}

void HammerWeaponUser::OnAttackFrame() {
    if (!fx) return;
    engine::Transform* t = fx->transform();
    engine::RaycastHit hit;
    // Looks up to 300 units straight down. A hit at height 2 puts the effect at height 6; without
    // a hit it appears at the template's own place.
    if (engine::Physics::Raycast(t->position(), engine::Vec3(0, -1, 0), hit, 300)) {
        newFx = SpawnEffect(fx.get(), hit.point + engine::Vec3(0, 4, 0), engine::math::Euler(0, 1, 0));
    } else {
        engine::Log::Info("oh no");
        newFx = SpawnEffect(fx.get(), t->position(), t->rotation());
    }
}

void WeaponUser::SetFPSLayer(bool isPlayer) {
    // Only the player's model moves the weapon camera, while the renderers change layer for
    // everyone. A CameraHeight of 0.3 puts the camera at local y = -0.3.
    if (isPlayer)
        if (engine::Transform* weaponCamera = WeaponCameraTransform())
            weaponCamera->setLocalPosition(engine::Vec3(0, -CameraHeight, 0));
    MoveRenderers(renderers, "FPS");
}

void WeaponUser::SetDefaultLayer(bool isPlayer) {
    if (isPlayer)
        if (engine::Transform* weaponCamera = WeaponCameraTransform())
            weaponCamera->setLocalPosition(engine::Vec3(0));
    MoveRenderers(renderers, "Default");
}

void WeaponUser::Reflect(engine::Reflector& r) {
    r.Field("presetPositioner", presetPositioner);
    r.Field("fx", fx);
    r.Field("weaponType", weaponType);
    r.Field("newFx", newFx);
    r.Field("renderers", renderers);
    r.Field("CameraHeight", CameraHeight);
}

void BowWeaponUser::Reflect(engine::Reflector& r) {
    WeaponUser::Reflect(r);
    r.Field("arrow", arrow);
    r.Field("Muzzle", Muzzle);
}
