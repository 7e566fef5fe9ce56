#pragma once
// Canvas: the root of a UI tree and what a renderer draws it from.
//
// A screen-space canvas (the default) covers the screen: its RectTransform is sized to the
// screen in canvas units (the CanvasScaler on it sets how many pixels a unit is) and its
// world space is screen pixels, origin bottom-left. A world-space canvas is placed by its own
// transform in the scene and looked at through `worldCamera`; it can switch at run time.
// Canvases with a higher sortingOrder draw over, and take touches before, lower ones.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/DrawList.h"

namespace engine::ui {

class RectTransform;

class Canvas : public Component {
  public:
    enum class RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 2 };

    int sortingOrder = 0;
    // Pixels a finger must move from where it went down before a drag begins.
    float dragThreshold = 10;
    // World space: the camera that shows it (the renderer's camera component).
    Ref<Component> worldCamera;

    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode mode);
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Canvas units to screen pixels (1 for world space).
    float scaleFactor() const { return scaleFactor_; }
    RectTransform* rectTransform() const;

    // Where a screen point falls in this canvas's world space: the point itself for a screen-
    // space canvas; for a world-space canvas, where the camera's ray through it meets the
    // canvas plane. Answers false when it cannot be told (no camera, or the ray misses).
    bool ScreenToWorld(const Vec2& screen, Vec3& world) const;

    // Walks the tree (active objects, sibling order, masks, group alphas) into draw commands.
    const DrawList& BuildDrawList();
    const DrawList& drawList() const { return drawList_; }

    // Root canvases that are enabled and active, from the bottom-most to the top-most.
    static void GetCanvasesInDrawOrder(std::vector<Canvas*>& out);
    // Sizes every screen-space root canvas to the screen and its scaler.
    static void UpdateScreenCanvases();

    // World-space canvases take touches through this: the renderer answers the ray of a
    // screen point for a camera.
    using ScreenRay =
        std::function<bool(const Component* camera, const Vec2& screen, Vec3& origin, Vec3& dir)>;
    static void SetScreenRayProvider(ScreenRay provider);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

  private:
    void UpdateScreenRect();
    void Emit(Transform* t, float alpha);

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    float scaleFactor_ = 1;
    DrawList drawList_;
    int order_ = 0;  // enabling order, breaks sorting ties (later on top)
};

}  // namespace engine::ui
