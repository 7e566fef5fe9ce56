#pragma once
// A door between rooms. Looking at it opens it once: the door sound, a navigation bridge
// through the doorway on the viewer's side, the leaves' swing, and the open-room event for
// every room it connects. A door never closes.
#include <vector>

#include "characters/IOpenable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class DoorAnimationHandler;
namespace engine {
class GameObject;
}

class DoorController : public engine::Component, public IOpenable {
  public:
    bool IsOpen = false;
    std::vector<int> connectRoom;
    engine::Ref<DoorAnimationHandler> doorAnimHandler;

    void Start() override;
    void OpenDoor(const engine::RaycastHit& hit) override;
    void Reflect(engine::Reflector& r) override;

    // The bridge made when the door opened (none before, or without a bridge template).
    engine::GameObject* Bridge() const { return bridge.get(); }

    // How far from the door, toward the viewer, the bridge stands, and how high above the
    // door's floor.
    static constexpr float BridgeDistance = 1.65f;
    static constexpr float BridgeHeight = 0.81f;

  private:
    void SpawnBridge(const engine::RaycastHit& hit);
    engine::Ref<engine::GameObject> bridge;
};
