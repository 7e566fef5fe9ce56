#pragma once
// RectTransform: a transform that is a rectangle placed against its parent's rectangle.
//
// anchorMin/anchorMax are fractions of the parent's rectangle (equal: a point; apart: the
// rectangle stretches with the parent); sizeDelta is the size beyond the anchors' span;
// pivot is the fraction of the rectangle that sits at anchoredPosition, which is measured
// from the anchors' reference point (the anchors' span at the pivot). The local position
// follows from these, and changes of the parent's rectangle move the children at once.
//
// Under a screen-space canvas world positions are screen pixels (origin bottom-left, y up):
// setting `position` to a pointer's position puts the rectangle's pivot under the finger.
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class RectTransform : public Transform {
  public:
    enum class Axis { Horizontal, Vertical };

    const Vec2& anchorMin() const { return anchorMin_; }
    const Vec2& anchorMax() const { return anchorMax_; }
    const Vec2& pivot() const { return pivot_; }
    const Vec2& anchoredPosition() const { return anchoredPosition_; }
    const Vec2& sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(const Vec2& v);
    void setAnchorMax(const Vec2& v);
    void SetAnchors(const Vec2& min, const Vec2& max);
    void setPivot(const Vec2& v);
    void setAnchoredPosition(const Vec2& v);
    void setSizeDelta(const Vec2& v);
    // Makes the size along one axis `size` whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in its own local space (the pivot at the origin).
    Rect rect() const;
    Vec2 size() const;
    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vec3 out[4]) const;
    void GetLocalCorners(Vec3 out[4]) const;

    void Awake() override;
    void Reflect(Reflector& r) override;

  protected:
    void OnPoseChanged() override;
    void OnParentChanged() override;

  private:
    RectTransform* parentRect() const;
    Rect ParentRect() const;
    // Where anchoredPosition is measured from, in the parent's local space.
    Vec2 AnchorReference() const;
    // Places it from its anchored values; children follow when its rectangle changed.
    void ApplyLayout();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};
    Vec3 lastLocal_{0};  // the local position last placed or seen: tells own moves from a parent's
    Rect lastRect_{};    // the rectangle the children were last placed against
    bool applying_ = false;
};

}  // namespace engine::ui
