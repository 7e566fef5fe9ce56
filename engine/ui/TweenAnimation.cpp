/*
 * Builds a tween from fields loaded from content and keeps its handle for playback control. Play
 * and Restart call Make when there is no active tween; otherwise they reuse the existing one, so
 * later edits to fields such as `to` or `duration` are not picked up by it. Start plays it when
 * autoplay is on, and OnDestroy kills it.
 */
#include "engine/ui/TweenAnimation.h"

#include "engine/base/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace engine::ui {

namespace {
// Indexed by Property, so the order must match the enum: "scale" is entry 3 and Property::Scale is
// 3. Entry 0 is the empty name of None.
constexpr const char* kProperties[] = {
    "", "anchoredPosition", "localPosition", "scale", "rotation", "color", "fade", "fill"};
}

tween::Tween TweenAnimation::Make() {
    tween::Tween t;
    Transform* tr = transform();
    switch (property) {
        case Property::None:
            break;
        case Property::AnchoredPosition:
            if (auto* rt = dynamic_cast<RectTransform*>(tr)) t = AnchorPos(rt, Vec2(to), duration);
            break;
        case Property::LocalPosition:
            t = tween::LocalMove(tr, to, duration);
            break;
        case Property::Scale:
            t = tween::Scale(tr, to, duration);
            break;
        case Property::Rotation:
            t = tween::LocalRotate(tr, to, duration, tween::RotateMode::FastBeyond360);
            break;
        case Property::Color:
            t = ColorTo(GetComponent<Graphic>(), color, duration);
            break;
        case Property::Fade:
            if (auto* group = GetComponent<CanvasGroup>())
                t = Fade(group, value, duration);
            else
                t = Fade(GetComponent<Graphic>(), value, duration);
            break;
        case Property::Fill:
            t = FillAmount(GetComponent<Image>(), value, duration);
            break;
    }
    // Still inactive means no case produced a tween, for example anchoredPosition on an object
    // whose transform is not a RectTransform. None is a valid choice and gives no warning.
    if (!t.IsActive()) {
        if (property != Property::None)
            Log::Warning("TweenAnimation on '", gameObject()->name(), "': nothing to animate for '",
                         kProperties[static_cast<int>(property)], "'");
        return t;
    }
    t.SetEase(ease)
        .SetLoops(loops, loopType)
        .SetDelay(delay)
        .SetUpdate(ignoreTimeScale)
        .SetRelative(relative);
    // Without auto-kill the finished tween stays available for another Play or Restart. The
    // callback captures this, so the tween must not outlive the component; OnDestroy sees to that.
    t.SetAutoKill(false).OnComplete([this] { onComplete.Invoke(); });
    // Handed over paused, so that the caller decides when it starts.
    t.Pause();
    return t;
}

void TweenAnimation::Play() {
    // If Make fails, tween_ stays inactive and the next call tries again.
    if (!tween_.IsActive()) tween_ = Make();
    tween_.Play();
}
void TweenAnimation::Pause() {
    tween_.Pause();
}
void TweenAnimation::Restart() {
    if (!tween_.IsActive()) tween_ = Make();
    tween_.Restart();
}
void TweenAnimation::Rewind() {
    tween_.Rewind();
}

void TweenAnimation::Start() {
    if (autoplay) Play();
}

void TweenAnimation::OnDestroy() {
    tween_.Kill();
}

void TweenAnimation::Reflect(Reflector& r) {
    Component::Reflect(r);
    // Enums pass through the reflector as names: the locals start from the current values, and
    // when loading they are parsed back below.
    std::string propertyName = kProperties[static_cast<int>(property)];
    std::string easeName = tween::EaseName(ease);
    std::string loopName = loopType == tween::LoopType::Yoyo ? "Yoyo" : "Restart";
    r.Field("property", propertyName);
    r.Field("to", to);
    r.Field("color", color);
    r.Field("value", value);
    r.Field("relative", relative);
    r.Field("duration", duration);
    r.Field("ease", easeName);
    r.Field("loops", loops);
    r.Field("loopType", loopName);
    r.Field("delay", delay);
    r.Field("autoplay", autoplay);
    r.Field("ignoreTimeScale", ignoreTimeScale);
    r.Field("onComplete", onComplete);
    if (!r.loading()) return;
    // Reset first, so an unknown name ends as None and does not keep the earlier property. The
    // search starts at 1 because an empty name already means None and needs no warning.
    property = Property::None;
    for (int i = 1; i < static_cast<int>(std::size(kProperties)); ++i)
        if (propertyName == kProperties[i]) property = static_cast<Property>(i);
    if (property == Property::None && !propertyName.empty())
        Log::Warning(r.context(), ": unknown tween property '", propertyName,
                     "'; the animation does nothing");
    if (!tween::ParseEase(easeName, ease)) {
        Log::Warning(r.context(), ": unknown ease '", easeName, "'; using OutQuad");
        ease = tween::kDefaultEase;
    }
    if (loopName == "Yoyo")
        loopType = tween::LoopType::Yoyo;
    else if (loopName == "Restart")
        loopType = tween::LoopType::Restart;
    else {
        Log::Warning(r.context(), ": unknown loopType '", loopName, "'; using Restart");
        loopType = tween::LoopType::Restart;
    }
    if (duration < 0) {
        Log::Warning(r.context(), ": negative duration; using 0");
        duration = 0;
    }
}

}  // namespace engine::ui
