#pragma once
// A fill bar that moves to a new value, at once or over time.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

class UIImageFill : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> image;
    // The running fill tween.
    engine::tween::Tween tween;
    // The last target.
    float value = 0;

    // Clamps percent to 0..1; a change below 0.01 is ignored. Otherwise the fill moves there
    // at once (valueChangeTime 0) or over valueChangeTime seconds, easing in and out.
    void SetValue(float percent, float valueChangeTime);

    void Reflect(engine::Reflector& r) override;
};
