#pragma once
// One finger on the screen, as the frame sees it.
#include "engine/base/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;       // small, non-negative, fixed while the finger is down
    Vec2 position{0};       // pixels, origin at the bottom-left, y up
    Vec2 deltaPosition{0};  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

}  // namespace engine
