#pragma once
// The win screen's multiplier bar: a handle that an editor-set tween moves back and forth
// over five cells paying 2, 4, 6, 4, 2 times the gold. The handle's anchored x runs from 0 to
// MaxPosition - MinPosition.
#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TweenAnimation.h"

class ForceBar : public engine::Component {
  public:
    engine::Ref<engine::ui::TweenAnimation> handleAnimation;
    engine::Ref<engine::ui::RectTransform> handle;
    float MaxPosition = 0;
    float MinPosition = 0;
    std::array<int, 5> values{2, 4, 6, 4, 2};

    void Reflect(engine::Reflector& r) override;

    // The value of the cell under the handle (the far end counts as the last cell).
    int GetValue() const;
    // Holds the handle where it is.
    void StopRunning();
    // Sets the handle moving again (each new win screen).
    void StartRunning();
};
