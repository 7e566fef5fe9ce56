/*
 * Builds tweens that animate one property of a UI element from its current value to a target. Each
 * function hands To a getter, a setter, the target, the duration and the element itself. The
 * lambdas hold a raw pointer, so that last argument matters: it ties the tween to the element they
 * read and write. A null element gives an empty Tween.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

using tween::To;
using tween::Tween;

Tween AnchorPos(RectTransform* rt, const Vec2& to, float duration) {
    if (!rt) return {};
    return To<Vec2>([rt] { return rt->anchoredPosition(); },
                    [rt](const Vec2& v) { rt->setAnchoredPosition(v); }, to, duration, rt);
}
// The setter reads y afresh at each step and writes it back unchanged, so this can run beside
// AnchorPosY on the same element, while AnchorPos writes both axes.
Tween AnchorPosX(RectTransform* rt, float to, float duration) {
    if (!rt) return {};
    return To<float>([rt] { return rt->anchoredPosition().x; },
                     [rt](const float& v) {
                         rt->setAnchoredPosition({v, rt->anchoredPosition().y});
                     },
                     to, duration, rt);
}
Tween AnchorPosY(RectTransform* rt, float to, float duration) {
    if (!rt) return {};
    return To<float>([rt] { return rt->anchoredPosition().y; },
                     [rt](const float& v) {
                         rt->setAnchoredPosition({rt->anchoredPosition().x, v});
                     },
                     to, duration, rt);
}
Tween SizeDelta(RectTransform* rt, const Vec2& to, float duration) {
    if (!rt) return {};
    return To<Vec2>([rt] { return rt->sizeDelta(); }, [rt](const Vec2& v) { rt->setSizeDelta(v); }, to,
                    duration, rt);
}
Tween Fade(Graphic* g, float alpha, float duration) {
    if (!g) return {};
    return To<float>([g] { return g->color.a; }, [g](const float& a) { g->color.a = a; }, alpha, duration, g);
}
Tween Fade(CanvasGroup* group, float alpha, float duration) {
    if (!group) return {};
    return To<float>([group] { return group->alpha; }, [group](const float& a) { group->alpha = a; }, alpha,
                     duration, group);
}
// Writes the whole colour, alpha included, so beside a Fade on the same graphic the later write of
// each step decides the alpha.
Tween ColorTo(Graphic* g, const Color& to, float duration) {
    if (!g) return {};
    return To<Color>([g] { return g->color; }, [g](const Color& c) { g->color = c; }, to, duration, g);
}
Tween FillAmount(Image* image, float to, float duration) {
    if (!image) return {};
    return To<float>([image] { return image->fillAmount(); },
                     [image](const float& v) { image->setFillAmount(v); }, to, duration, image);
}

}  // namespace engine::ui
