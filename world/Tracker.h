#pragma once
// A screen-edge marker that points from a centre object toward a tracked target.
// For now the least the HUD needs: what it tracks, and its per-frame update, counted only.
// The navigation-aids feature replaces it (placing the arrow at the screen edge, hidden while
// the target is in view).
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class Tracker : public engine::Component {
  public:
    engine::Ref<engine::GameObject> CenterObject;
    engine::Ref<engine::GameObject> TrackingTarget;
    // The tracked character's name.
    std::string targetName;

    void SetTrackingTarget(engine::GameObject* target, std::string name) {
        TrackingTarget = target;
        targetName = std::move(name);
    }
    void OnUpdate() { ++updateCount; }

    void Reflect(engine::Reflector& r) override;

    int updateCount = 0;
};
