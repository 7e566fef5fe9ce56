#pragma once
// The invisibility booster: a watched video on "video_invisible" gives the player lasting
// invisibility and a smaller detection range, then hides the button until the control canvas
// shows it again.
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

class InvisibleButton : public engine::Component {
  public:
    bool resetShowAd = false;  // whether a boost restarts the mid-match break clock

    // Bound to the button's click: asks for the video; the reward grants the boost.
    void Apply();
    void OnRewarded();

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);
};
