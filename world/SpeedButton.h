#pragma once
// The speed booster: a watched video on "video_speed" gives the player a lasting speed
// effect, then hides the button.
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

class SpeedButton : public engine::Component {
  public:
    bool resetShowAd = false;  // whether a boost restarts the mid-match break clock

    // Bound to the button's click: asks for the video; the reward grants the boost.
    void Apply();
    void OnRewarded();

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);
};
