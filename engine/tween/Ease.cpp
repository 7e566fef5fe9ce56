/*
 * Turns linear progress into eased progress, and converts curves to and from their content names.
 * Evaluate handles both ends itself and picks a formula for the values between. Out and in-out
 * forms are mostly mirrored or half-size copies of an in or out curve. The name table is indexed
 * by the enum's value, so both lists have to keep the same order.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine::tween {
namespace {

constexpr float kPi = 3.14159265358979323846f;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t, const EaseShape& s) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    // An amplitude under 1 would put 1 / a outside the range of asin.
    float a = std::max(s.amplitude, 1.f);
    float p = s.period > 0.f ? s.period : 0.3f;
    // The shift makes the sine meet 1 at the end whatever the amplitude. With amplitude 1 and
    // period 0.3 it is 0.075, a quarter of a period.
    float shift = p / (2 * kPi) * std::asin(1.f / a);
    float u = t - 1.f;
    return -(a * std::pow(2.f, 10.f * u) * std::sin((u - shift) * (2 * kPi) / p));
}

// Powers: in = t^n, out = 1 - (1 - t)^n, in-out joins the two at t = 0.5.
float In(float t, int n) {
    return std::pow(t, static_cast<float>(n));
}
float Out(float t, int n) {
    return 1.f - std::pow(1.f - t, static_cast<float>(n));
}
// Each half is the curve at half size. For n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOut(float t, int n) {
    return t < 0.5f ? std::pow(2.f, static_cast<float>(n - 1)) * std::pow(t, static_cast<float>(n))
                    : 1.f - std::pow(-2.f * t + 2.f, static_cast<float>(n)) / 2.f;
}

}  // namespace

float Evaluate(Ease ease, float t, const EaseShape& s) {
    // Exact ends are needed because some formulas miss them: InExpo would give about 0.001 at 0,
    // and OutExpo about 0.999 at 1.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    const float c1 = s.overshoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return In(t, 2);
        case Ease::OutQuad:
            return Out(t, 2);
        case Ease::InOutQuad:
            return InOut(t, 2);
        case Ease::InCubic:
            return In(t, 3);
        case Ease::OutCubic:
            return Out(t, 3);
        case Ease::InOutCubic:
            return InOut(t, 3);
        case Ease::InQuart:
            return In(t, 4);
        case Ease::OutQuart:
            return Out(t, 4);
        case Ease::InOutQuart:
            return InOut(t, 4);
        case Ease::InQuint:
            return In(t, 5);
        case Ease::OutQuint:
            return Out(t, 5);
        case Ease::InOutQuint:
            return InOut(t, 5);
        case Ease::InSine:
            return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.f) / 2.f;
        case Ease::InCirc:
            return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                            : (std::sqrt(1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f)) + 1.f) / 2.f;
        case Ease::InExpo:
            return std::pow(2.f, 10.f * t - 10.f);
        case Ease::OutExpo:
            return 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f
                            : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
        case Ease::InBack:
            // Runs below 0 before it rises. With the default overshoot of 1.70158, the lowest
            // point is about -0.1, near t = 0.42.
            return (c1 + 1.f) * t * t * t - c1 * t * t;
        case Ease::OutBack: {
            float u = t - 1.f;
            return 1.f + (c1 + 1.f) * u * u * u + c1 * u * u;
        }
        case Ease::InOutBack: {
            // Each half is scaled down by 2, which would halve the overshoot too. The factor 1.525
            // brings it back to about 0.1 for the default shape.
            float c2 = c1 * 1.525f;
            return t < 0.5f
                       ? (std::pow(2.f * t, 2.f) * ((c2 + 1.f) * 2.f * t - c2)) / 2.f
                       : (std::pow(2.f * t - 2.f, 2.f) * ((c2 + 1.f) * (t * 2.f - 2.f) + c2) + 2.f) / 2.f;
        }
        case Ease::InElastic:
            return InElastic(t, s);
        case Ease::OutElastic:
            return 1.f - InElastic(1.f - t, s);
        case Ease::InOutElastic:
            return t < 0.5f ? InElastic(2.f * t, s) / 2.f : 1.f - InElastic(2.f - 2.f * t, s) / 2.f;
        case Ease::InBounce:
            // An in curve is the out curve turned around in both time and value.
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    }
    // Reached only by a value outside the enum, which then acts as linear.
    return t;
}

namespace {
// Entry i names the enum value i, so a new curve goes into the same place in both lists.
constexpr const char* kNames[] = {
    "Linear",    "InQuad",    "OutQuad",     "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",
    "InQuart",   "OutQuart",  "InOutQuart",  "InQuint",   "OutQuint",  "InOutQuint", "InSine",
    "OutSine",   "InOutSine", "InCirc",      "OutCirc",   "InOutCirc", "InExpo",     "OutExpo",
    "InOutExpo", "InBack",    "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce", "InOutBounce",
};
}  // namespace

// The match is exact, including case. An unknown name leaves out unchanged.
bool ParseEase(std::string_view name, Ease& out) {
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (name == kNames[i]) {
            out = static_cast<Ease>(i);
            return true;
        }
    return false;
}

const char* EaseName(Ease ease) {
    size_t i = static_cast<size_t>(ease);
    return i < std::size(kNames) ? kNames[i] : "Linear";
}

}  // namespace engine::tween
