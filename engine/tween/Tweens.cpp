/*
 * Free functions that forward to the one TweenManager instance, so callers need not reach for it.
 */
#include "engine/tween/Tweens.h"

namespace engine::tween {

void Init() {
    TweenManager::Get();
}

Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale, Object* target) {
    // With no driver the tween moves nothing: its duration serves as the delay and its completion
    // makes the call.
    Tween t = TweenManager::Get().Create(nullptr, delay, target);
    t.SetEase(Ease::Linear).SetUpdate(ignoreTimeScale).OnComplete(std::move(fn));
    return t;
}

int Kill(const Object* target, bool complete) {
    return TweenManager::Get().KillTarget(target, complete);
}
int KillAll(bool complete) {
    return TweenManager::Get().KillAll(complete);
}
int ActiveCount(const Object* target) {
    return TweenManager::Get().CountActive(target);
}

}  // namespace engine::tween
