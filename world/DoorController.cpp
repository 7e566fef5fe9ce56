#include "world/DoorController.h"

#include "core/hub/EventBroker.h"
#include "core/hub/PrefabStorage.h"
#include "core/sound/SoundManager.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "world/DoorAnimationHandler.h"

namespace {
engine::Vec3 FlatUnit(engine::Vec3 v) {
    v.y = 0;
    float length = glm::length(v);
    return length > 1e-6f ? v / length : engine::Vec3(0);
}
}  // namespace

void DoorController::Start() {
    if (!doorAnimHandler) doorAnimHandler = GetComponent<DoorAnimationHandler>();
}

void DoorController::OpenDoor(const engine::RaycastHit& hit) {
    if (IsOpen) return;
    if (!doorAnimHandler) doorAnimHandler = GetComponent<DoorAnimationHandler>();
    if (auto* sound = SoundManager::Instance()) sound->PlayOpenDoorSound();
    SpawnBridge(hit);
    if (doorAnimHandler) doorAnimHandler->OpenDoorAnimation(hit);
    if (auto* broker = EventBroker::Instance())
        for (int room : connectRoom)
            broker->EmitOpenRoomEvent(room);
    IsOpen = true;
}

void DoorController::SpawnBridge(const engine::RaycastHit& hit) {
    auto* storage = PrefabStorage::Instance();
    if (!storage || !storage->navMeshBridge) return;
    const engine::Vec3 door = transform()->position();
    // The viewer's side of the doorway: the hit surface faces the viewer. The offset of the hit
    // point from the door's centre runs mostly along the leaf, so it decides the side only
    // when the hit has no normal.
    engine::Vec3 side = FlatUnit(hit.normal);
    if (side == engine::Vec3(0)) side = FlatUnit(hit.point - door);
    if (side == engine::Vec3(0)) side = -FlatUnit(transform()->forward());
    if (side == engine::Vec3(0)) side = engine::Vec3(0, 0, -1);
    // Placed above the door's own floor, so doors of upper storeys bridge their own floor.
    engine::Vec3 at(door.x + BridgeDistance * side.x, door.y + BridgeHeight,
                    door.z + BridgeDistance * side.z);
    engine::Quat facing = engine::math::LookRotation(-side, engine::math::kUp);
    engine::Transform* parent = transform()->parent();
    bridge = engine::Instantiate(storage->navMeshBridge.get(), at, facing, parent);
}

void DoorController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("IsOpen", IsOpen);
    r.Field("connectRoom", connectRoom);
}
