/*
 * Update passes the start and end of touches to Press and Release, and Release judges the swipe
 * from the two stored points and times. Movement in between is not looked at, so only the straight
 * line from press to release counts.
 */
#include "core/scene/SwipeManager.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/time/Time.h"

void SwipeManager::Update() {
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.phase == engine::TouchPhase::Began)
            Press(touch.position);
        else if (touch.phase == engine::TouchPhase::Ended)
            Release(touch.position);
    }
}

void SwipeManager::Press(engine::Vec2 position) {
    fingerDown_ = position;
    fingerUp_ = position;
    // Unscaled time, so slowing or pausing the game does not change how long a swipe takes.
    fingerDownTime_ = engine::Time::unscaledTimeAsDouble();
}

void SwipeManager::Release(engine::Vec2 position) {
    fingerUp_ = position;
    fingerUpTime_ = engine::Time::unscaledTimeAsDouble();
    CheckSwipe();
}

void SwipeManager::CheckSwipe() {
    // A release that comes too late raises nothing, however far the finger went.
    if (fingerUpTime_ - fingerDownTime_ > timeThreshold) return;
    float dx = fingerUp_.x - fingerDown_.x;
    // The axes are judged separately, so a diagonal swipe raises two events: with a threshold of
    // 50, a move of (60, 80) raises right, then up. A move of exactly 50 does not count.
    if (std::fabs(dx) > swipeThreshold) {
        if (dx > 0)
            OnSwipeRight.Invoke();
        else
            OnSwipeLeft.Invoke();
    }
    float dy = fingerUp_.y - fingerDown_.y;
    if (std::fabs(dy) > swipeThreshold) {
        if (dy > 0)
            OnSwipeUp.Invoke();
        else
            OnSwipeDown.Invoke();
    }
    fingerDown_ = fingerUp_;
}

void SwipeManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("swipeThreshold", swipeThreshold);
    r.Field("timeThreshold", timeThreshold);
    r.Field("OnSwipeLeft", OnSwipeLeft);
    r.Field("OnSwipeRight", OnSwipeRight);
    r.Field("OnSwipeUp", OnSwipeUp);
    r.Field("OnSwipeDown", OnSwipeDown);
}
