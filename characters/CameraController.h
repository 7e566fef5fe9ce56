#pragma once
// The camera rig held by the game manager.
// For now the operations the match flow calls, keeping only their flags: the lobby move
// arrives at once. The camera feature replaces it.
#include <functional>

#include "engine/scene/Component.h"

class LevelManager;

class CameraController : public engine::Component {
  public:
    // The rig is handing the view over between first and third person.
    bool isTweening = false;
    bool isFollowing = false;
    bool isIngameMask = false;

    // Moves to the level's lobby view; calls done when it has arrived (at once here).
    void SetupCameraInLobby(LevelManager* levelManager, std::function<void()> done);
    void SetFollow(bool follow) { isFollowing = follow; }
    void PlayAnimation() {}
    void SetIngameMask() { isIngameMask = true; }
    void SetLobbyMask() { isIngameMask = false; }

    void Reflect(engine::Reflector& r) override;
};
