/*
 * Draws one textured quad over the rectangle, or nothing without a RectTransform.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RawImage::Populate(DrawList& list, float alpha) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    DrawCommand& c = AddQuad(list, alpha, r.min(), r.max());
    // The command holds a pointer to this string, so the string must outlive it.
    c.texture = &texture;
    // Turns a corner and size into two corners: {0.5, 0, 0.5, 1} becomes {0.5, 0, 1, 1}.
    c.uv = {uvRect.x, uvRect.y, uvRect.x + uvRect.z, uvRect.y + uvRect.w};
}

void RawImage::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("texture", texture);
    r.Field("uvRect", uvRect);
}

}  // namespace engine::ui
