#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to the progress of its value.
// Back and elastic curves leave [0, 1] on the way; every curve starts at 0 and ends at 1.
// Tweens made without an ease use kDefaultEase (out-quad).
#include <string_view>

namespace engine::tween {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InCirc,
    OutCirc,
    InOutCirc,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Shape parameters of the back (overshoot) and elastic (amplitude, period) curves.
struct EaseShape {
    float overshoot = 1.70158f;
    float amplitude = 1.f;
    float period = 0.3f;
};

float Evaluate(Ease ease, float t, const EaseShape& shape = {});

// Content names: "Linear", "InQuad", "OutQuad", ... Answers false for an unknown name.
bool ParseEase(std::string_view name, Ease& out);
const char* EaseName(Ease ease);

}  // namespace engine::tween
