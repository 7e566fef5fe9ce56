#pragma once
// The pointing hand of the control canvas: while shown it runs along its points (straight
// segments, 2 s a round, again from the start without end) to show where to drag; the first
// frame with movement input hides it. Hidden, it goes back to the start of its round.
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

class TutHand : public engine::Component {
  public:
    // The path's points, in order.
    std::vector<engine::Ref<engine::Transform>> listTransPoint;
    engine::Ref<engine::Transform> transHands;
    // World positions of the points, taken the first time it is shown.
    std::vector<engine::Vec3> paths;
    engine::tween::Tween tween;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
};
