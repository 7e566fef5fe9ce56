#pragma once
// Ready tweens of UI elements, tied to the element (they die with it).
#include "engine/base/Math.h"
#include "engine/tween/Tween.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

tween::Tween AnchorPos(RectTransform* rt, const Vec2& to, float duration);
tween::Tween AnchorPosX(RectTransform* rt, float to, float duration);
tween::Tween AnchorPosY(RectTransform* rt, float to, float duration);
tween::Tween SizeDelta(RectTransform* rt, const Vec2& to, float duration);
// The alpha of an image's or text's colour.
tween::Tween Fade(Graphic* graphic, float alpha, float duration);
tween::Tween Fade(CanvasGroup* group, float alpha, float duration);
tween::Tween ColorTo(Graphic* graphic, const Color& to, float duration);
tween::Tween FillAmount(Image* image, float to, float duration);

}  // namespace engine::ui
