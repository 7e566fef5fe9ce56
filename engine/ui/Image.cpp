/*
 * Turns a sprite into one quad in the draw list. Populate starts from the rectangle, shrinks it to
 * the sprite's aspect when asked, then applies a fill: straight fills cut the quad and its uv,
 * while radial ones are passed on in the command. Reflect brings out-of-range loaded values back
 * into range.
 */
#include "engine/ui/Image.h"

#include "engine/base/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"

namespace engine::ui {

void Image::setFillAmount(float v) {
    fillAmount_ = math::Clamp01(v);
}

void Image::SetNativeSize() {
    Vec2 px;
    RectTransform* rt = rectTransform();
    // An unknown sprite size leaves the rectangle as it is.
    if (!rt || !Sprites::Size(sprite, px)) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, px.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, px.y);
}

void Image::Populate(DrawList& list, float alpha) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Vec2 lo = r.min(), hi = r.max();
    Vec2 px;
    if (preserveAspect && !sprite.empty() && Sprites::Size(sprite, px) && px.x > 0 && px.y > 0 &&
        r.width > 0 && r.height > 0) {
        // Fit the sprite inside the rectangle, about the pivot's share of the spare room.
        float spriteAspect = px.x / px.y, rectAspect = r.width / r.height;
        // A 200x100 sprite in a 300x300 rectangle has aspect 2 against 1, so the width limits it:
        // size 300x150. The spare 0x150 is then split by the pivot, and 0.5 puts lo 75 above the
        // bottom.
        Vec2 size = spriteAspect > rectAspect ? Vec2(r.width, r.width / spriteAspect)
                                              : Vec2(r.height * spriteAspect, r.height);
        Vec2 spare = r.size() - size;
        lo = r.min() + spare * rt->pivot();
        hi = lo + size;
    }
    Vec4 uv{0, 0, 1, 1};
    bool radial = false;
    if (type == Type::Filled) {
        if (fillAmount_ <= 0.f) return;
        if (fillMethod == FillMethod::Horizontal && fillAmount_ < 1.f) {
            float w = (hi.x - lo.x) * fillAmount_;
            // Origin 1 keeps the right edge. At 0.25 of a 100 wide quad starting at 0, lo.x moves
            // to 75 and uv.x to 0.75, so the image is cut and not squeezed.
            if (fillOrigin == 1)
                lo.x = hi.x - w, uv.x = 1.f - fillAmount_;
            else
                hi.x = lo.x + w, uv.z = fillAmount_;
        } else if (fillMethod == FillMethod::Vertical && fillAmount_ < 1.f) {
            float h = (hi.y - lo.y) * fillAmount_;
            if (fillOrigin == 1)
                lo.y = hi.y - h, uv.y = 1.f - fillAmount_;
            else
                hi.y = lo.y + h, uv.w = fillAmount_;
        } else if (fillMethod != FillMethod::Horizontal && fillMethod != FillMethod::Vertical) {
            // A full radial fill is sent as a plain quad.
            radial = fillAmount_ < 1.f;
        }
    }
    DrawCommand& c = AddQuad(list, alpha, lo, hi);
    // This is the address of the member, not a copy, so the image has to outlive the command.
    c.texture = &sprite;
    c.uv = uv;
    if (radial) {
        c.radialFill = true;
        c.fillMethod = fillMethod;
        c.fillOrigin = fillOrigin;
        c.fillAmount = fillAmount_;
        c.fillClockwise = fillClockwise;
    }
}

void Image::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("sprite", sprite);
    r.Field("material", material);
    r.Field("imageType", type);
    r.Field("preserveAspect", preserveAspect);
    r.Field("fillMethod", fillMethod);
    r.Field("fillAmount", fillAmount_);
    r.Field("fillOrigin", fillOrigin);
    r.Field("fillClockwise", fillClockwise);
    if (!r.loading()) return;
    if (static_cast<int>(type) < 0 || static_cast<int>(type) > 3) {
        Log::Warning(r.context(), ": unknown image type ", static_cast<int>(type), "; using Simple (0)");
        type = Type::Simple;
    }
    if (static_cast<int>(fillMethod) > static_cast<int>(FillMethod::Radial360)) {
        Log::Warning(r.context(), ": unknown fillMethod ", static_cast<int>(fillMethod),
                     "; using Radial360 (4)");
        fillMethod = FillMethod::Radial360;
    }
    fillAmount_ = math::Clamp01(fillAmount_);
    fillOrigin = math::Clamp(fillOrigin, 0, 3);
}

}  // namespace engine::ui
