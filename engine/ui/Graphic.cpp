/*
 * Supplies what drawn components share: finding the rectangle and canvas through the transform,
 * testing a point, and building a world-space quad. Image and RawImage call AddQuad from Populate,
 * then set texture and uv on the command it returns.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

Canvas* Graphic::canvas() const {
    // Starts at the object itself. A disabled canvas is passed over and the search goes on
    // upwards.
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

Color Graphic::FinalColor(float alpha) const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
}

bool Graphic::HitTest(const Vec2& local) const {
    RectTransform* rt = rectTransform();
    // Without a RectTransform it is never hit.
    return rt && rt->rect().Contains(local);
}

DrawCommand& Graphic::AddQuad(DrawList& list, float alpha, const Vec2& lo, const Vec2& hi) const {
    DrawCommand& c = list.Add(DrawKind::Rect);
    const Mat4& m = transform()->localToWorldMatrix();
    // Corners run lower-left, upper-left, upper-right, lower-right, the order GetLocalCorners also
    // uses.
    c.corners[0] = Vec3(m * Vec4(lo.x, lo.y, 0, 1));
    c.corners[1] = Vec3(m * Vec4(lo.x, hi.y, 0, 1));
    c.corners[2] = Vec3(m * Vec4(hi.x, hi.y, 0, 1));
    c.corners[3] = Vec3(m * Vec4(hi.x, lo.y, 0, 1));
    c.color = FinalColor(alpha);
    return c;
}

void Graphic::Reflect(Reflector& r) {
    Component::Reflect(r);
    // The tint is left out because it is run-time state.
    r.Field("color", color);
    r.Field("raycastTarget", raycastTarget);
}

}  // namespace engine::ui
