#pragma once
// Conversions between screen points (pixels, origin bottom-left) and rectangles.
#include "engine/base/Math.h"

namespace engine::ui {

class RectTransform;

class RectTransformUtility {
  public:
    // The point of the rectangle's local space under a screen point (through its canvas:
    // directly for screen space, through the canvas camera for world space). False when the
    // point cannot be mapped.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vec2& screen,
                                                   Vec2& local);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vec2& screen,
                                                   Vec3& world);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vec2& screen);
    // Screen pixels of a world point of a screen-space canvas (its x and y).
    static Vec2 WorldToScreenPoint(const Vec3& world) { return {world.x, world.y}; }
};

}  // namespace engine::ui
