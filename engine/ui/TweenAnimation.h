#pragma once
// TweenAnimation: a tween declared in content on the object it animates.
//
//   {"type": "TweenAnimation", "property": "anchoredPosition", "to": [400, 0, 0], "duration": 1,
//    "ease": "InOutSine", "loops": -1, "loopType": "Yoyo", "delay": 0, "autoplay": true}
//
// property: "anchoredPosition", "localPosition", "scale", "rotation" (local Euler angles),
// "color" (the object's graphic), "fade" (the canvas group's alpha if it has one, else the
// graphic's), "fill" (the image's fill amount). Vector properties go to `to`, colours to
// `color`, fade and fill to `value`; with `relative` the end is an offset from the start.
// The tween is kept when it ends, so Play, Pause and Restart work any time.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::ui {

class TweenAnimation : public Component {
  public:
    enum class Property { None, AnchoredPosition, LocalPosition, Scale, Rotation, Color, Fade, Fill };

    Property property = Property::None;
    Vec3 to{0};
    Color color = Color::White();
    float value = 0;
    bool relative = false;
    float duration = 1;
    tween::Ease ease = tween::kDefaultEase;
    int loops = 1;
    tween::LoopType loopType = tween::LoopType::Restart;
    float delay = 0;
    bool autoplay = true;
    bool ignoreTimeScale = false;
    Event<> onComplete;

    // Plays (made on first use; a finished one plays again from its start).
    void Play();
    void Pause();
    void Restart();
    void Rewind();
    bool IsPlaying() const { return tween_.IsPlaying(); }
    tween::Tween tween() const { return tween_; }

    void Start() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;
    static void RegisterMethods(MethodTable& t) {
        t.Add("Play", &TweenAnimation::Play);
        t.Add("Pause", &TweenAnimation::Pause);
        t.Add("Restart", &TweenAnimation::Restart);
        t.Add("Rewind", &TweenAnimation::Rewind);
    }

  private:
    tween::Tween Make();
    tween::Tween tween_;
};

}  // namespace engine::ui
