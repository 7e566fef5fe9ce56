#pragma once
// The look area: the right half of the screen. The first finger that begins there owns it
// until it lifts; its movement is the look input, in percent of the screen width (x) and
// height (y). It reads the touches itself (not through the UI), so it works under buttons.
//
// A cancelled finger frees the area as a lifted one does: otherwise a touch the system took
// away would keep the look area for good.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class RotationJoystick : public engine::Component {
  public:
    static inline engine::Ref<RotationJoystick> Instance;
    // The look movement of the current reading.
    static inline engine::Vec2 delta{0, 0};
    static inline bool isPointerDown = false;
    int fingerId = -1;
    engine::Vec2 lastPosition{0, 0};  // pixels, the owning finger at the previous reading

    // Consumes the owning finger's movement since the previous call: call it once a frame.
    engine::Vec2 GetDelta();
    static engine::Vec2 NormalizeDelta(engine::Vec2 del);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void UpdateDelta();
};
