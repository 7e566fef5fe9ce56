#pragma once
// Graphic: the base of everything a canvas draws (Image, RawImage, Text). Each has a colour,
// a run-time tint (the colour transitions of buttons), and raycastTarget: whether it takes
// touches. Overlays that only show take none, so touches reach what is under them.
#include "engine/scene/Component.h"
#include "engine/ui/DrawList.h"

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplies the colour; set by selectables for their normal/pressed/disabled looks.
    Color tint = Color::White();

    RectTransform* rectTransform() const;
    // The nearest enabled canvas at or above it (null outside any canvas).
    Canvas* canvas() const;
    // colour x tint, its alpha times `alpha` (the canvas groups above).
    Color FinalColor(float alpha) const;
    // Does a point of its own local space touch it? (The rectangle, by default.)
    virtual bool HitTest(const Vec2& local) const;

    // Adds its draw commands; `alpha` is the product of the canvas groups above.
    virtual void Populate(DrawList& list, float alpha) = 0;

    void Reflect(Reflector& r) override;

  protected:
    // A quad over its rectangle (world corners), with the final colour.
    DrawCommand& AddQuad(DrawList& list, float alpha, const Vec2& localMin, const Vec2& localMax) const;
};

}  // namespace engine::ui
