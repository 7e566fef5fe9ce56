#pragma once
// Tells left, right, up and down swipes apart and raises an event for each. It reads the
// touches only: on the desktop the mouse is finger 0, so reading the mouse as well would
// raise every swipe twice.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

class SwipeManager : public engine::Component {
  public:
    // Pixels a finger must travel along an axis.
    float swipeThreshold = 50;
    // Seconds from press to release beyond which nothing counts.
    float timeThreshold = 10;
    engine::Event<> OnSwipeLeft;
    engine::Event<> OnSwipeRight;
    engine::Event<> OnSwipeUp;
    engine::Event<> OnSwipeDown;

    void Update() override;
    void Reflect(engine::Reflector& r) override;

  private:
    void Press(engine::Vec2 position);
    void Release(engine::Vec2 position);
    void CheckSwipe();

    engine::Vec2 fingerDown_{0};
    engine::Vec2 fingerUp_{0};
    double fingerDownTime_ = 0;  // clock seconds
    double fingerUpTime_ = 0;
};
