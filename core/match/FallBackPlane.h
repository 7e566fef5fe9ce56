#pragma once
// A trigger below the map: the player falling into it loses the match.
#include "engine/scene/Component.h"

class FallBackPlane : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};
