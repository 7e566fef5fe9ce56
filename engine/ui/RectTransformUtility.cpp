/*
 * Maps screen points into rectangles in two steps: the nearest enabled canvas at or above the
 * rectangle turns the point into a world point, and the rectangle's inverse transform turns that
 * into its local space. The containment test uses both steps, so a point that cannot be mapped
 * counts as outside.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vec2& screen,
                                                              Vec3& world) {
    if (!rect) return false;
    Canvas* canvas = nullptr;
    for (const Transform* t = rect; t && !canvas; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) canvas = c;
    // Without an enabled canvas, screen pixels are taken as world units at z 0.
    if (!canvas) {
        world = {screen.x, screen.y, 0};
        return true;
    }
    return canvas->rootCanvas()->ScreenToWorld(screen, world);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vec2& screen,
                                                              Vec2& local) {
    Vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, world)) return false;
    local = Vec2(rect->InverseTransformPoint(world));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vec2& screen) {
    Vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, local) && rect->rect().Contains(local);
}

}  // namespace engine::ui
