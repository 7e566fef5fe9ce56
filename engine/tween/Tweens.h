#pragma once
// Making tweens. Generic tweens drive a value through a getter and a setter; the ready forms
// for transforms are in TransformTweens.h and those for UI elements in engine/ui/UiTweens.h.
//
//   tween::To<float>([&] { return fov; }, [&](float v) { fov = v; }, 40.f, 0.07f, camera)
//       .SetEase(tween::Ease::Linear).SetLoops(1, tween::LoopType::Yoyo);
#include <functional>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

// T is float, int, Vec2, Vec3, Color or Quat. The start value is read through the getter
// when the tween starts. A target ties the tween's life to an object.
template <class T>
Tween To(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration,
         Object* target = nullptr) {
    return TweenManager::Get().Create(
        std::make_unique<detail::ValueDriver<T>>(std::move(getter), std::move(setter), end), duration,
        target);
}

// Hooks the tween system into the frame now (it does so on first use otherwise).
void Init();

// Calls fn after `delay` seconds (of unscaled time when ignoreTimeScale). A target makes the
// call die with it.
Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = false,
                  Object* target = nullptr);

// Kills every tween tied to the target (completing each first when asked). Answers how many.
int Kill(const Object* target, bool complete = false);
int KillAll(bool complete = false);
// Tweens alive (playing or not) tied to the target, or all of them for null.
int ActiveCount(const Object* target = nullptr);

}  // namespace engine::tween
