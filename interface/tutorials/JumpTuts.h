#pragma once
// A trigger zone of a tutorial level: the first time the player walks in, the control canvas
// is told to show its jump hint (OnShowTutJump). Other characters raise nothing.
#include "engine/scene/Component.h"

namespace engine {
class Collider;
}

class JumpTuts : public engine::Component {
  public:
    // Set once the hint was raised: at most once per level load.
    bool isShowTuts = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::Reflector& r) override;
};
