/*
 * Keeps a rectangle's local position and its anchored values in step. The setters end in
 * ApplyLayout, which places the transform and goes on to the child rectangles when its own
 * rectangle changed. OnPoseChanged works the other way, deriving anchoredPosition_ from a local
 * position set directly. applying_ and lastLocal_ keep the two directions from feeding each other.
 */
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* RectTransform::parentRect() const {
    return dynamic_cast<RectTransform*>(parent());
}

Rect RectTransform::ParentRect() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

Vec2 RectTransform::size() const {
    // Anchors 0 and 1 in a parent 400 wide with a sizeDelta of -20 give 380; with equal anchors
    // the size is sizeDelta itself.
    return (anchorMax_ - anchorMin_) * ParentRect().size() + sizeDelta_;
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference() const {
    Rect p = ParentRect();
    Vec2 a0 = p.min() + anchorMin_ * p.size();
    Vec2 a1 = p.min() + anchorMax_ * p.size();
    // With a parent from -200 to 200 and anchors 0.25 and 0.75, the span is -100 to 100: pivot 0.5
    // measures from 0, pivot 0 from -100.
    return a0 + (a1 - a0) * pivot_;
}

void RectTransform::ApplyLayout() {
    Vec3 lp = localPosition();
    Vec3 want(AnchorReference() + anchoredPosition_, lp.z);
    applying_ = true;
    if (want != lp) setLocalPosition(want);
    lastLocal_ = want;
    applying_ = false;
    // Children depend on this rectangle in local space, not on where it sits, so a plain move
    // stops here without visiting them.
    Rect r = rect();
    if (r == lastRect_) return;
    lastRect_ = r;
    for (int i = 0; i < childCount(); ++i)
        if (auto* c = dynamic_cast<RectTransform*>(GetChild(i))) c->ApplyLayout();
}

void RectTransform::OnPoseChanged() {
    if (applying_) return;
    Vec3 lp = localPosition();
    if (lp == lastLocal_) return;  // a parent moved; our local values stand
    lastLocal_ = lp;
    anchoredPosition_ = Vec2(lp) - AnchorReference();
}

void RectTransform::OnParentChanged() {
    ApplyLayout();
}

void RectTransform::Awake() {
    ApplyLayout();
}

void RectTransform::setAnchorMin(const Vec2& v) {
    anchorMin_ = v;
    ApplyLayout();
}
void RectTransform::setAnchorMax(const Vec2& v) {
    anchorMax_ = v;
    ApplyLayout();
}
void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) {
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyLayout();
}
void RectTransform::setPivot(const Vec2& v) {
    pivot_ = v;
    ApplyLayout();
}
void RectTransform::setAnchoredPosition(const Vec2& v) {
    anchoredPosition_ = v;
    ApplyLayout();
}
void RectTransform::setSizeDelta(const Vec2& v) {
    sizeDelta_ = v;
    ApplyLayout();
}
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    float span = (anchorMax_[i] - anchorMin_[i]) * ParentRect().size()[i];
    // May go negative: a size of 150 over an anchor span of 200 stores -50.
    sizeDelta_[i] = s - span;
    ApplyLayout();
}

void RectTransform::GetLocalCorners(Vec3 out[4]) const {
    Rect r = rect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    GetLocalCorners(out);
    const Mat4& m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i)
        out[i] = Vec3(m * Vec4(out[i], 1));
}

void RectTransform::Reflect(Reflector& r) {
    Transform::Reflect(r);
    r.Field("anchorMin", anchorMin_);
    r.Field("anchorMax", anchorMax_);
    r.Field("pivot", pivot_);
    r.Field("anchoredPosition", anchoredPosition_);
    r.Field("sizeDelta", sizeDelta_);
    // The anchors and pivot must already be read here, since AnchorReference uses them.
    if (!r.loading()) return;
    // A "position" without an anchored position places it; otherwise the anchored values do.
    if (!r.Has("anchoredPosition") && r.Has("position"))
        anchoredPosition_ = Vec2(localPosition()) - AnchorReference();
    ApplyLayout();
}

}  // namespace engine::ui
