#pragma once
// Image: a sprite (by content name; none is a plain rectangle) in a colour. A Filled image
// shows only a part of itself, fillAmount 0..1 of it, growing horizontally, vertically or as
// a sweep (radial) from its origin. Sliced and tiled images are drawn as simple ones for now.
// Content fields: sprite, material, imageType (0 simple .. 3 filled), preserveAspect,
// fillMethod (0 horizontal, 1 vertical, 2 radial 90, 3 radial 180, 4 radial 360), fillAmount,
// fillOrigin, fillClockwise, plus the graphic's color and raycastTarget.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
  public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: 0 bottom-left,
    // 1 top-left, 2 top-right, 3 bottom-right. Radial180: 0 bottom, 1 left, 2 top, 3 right.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    std::string sprite;
    // A material by content name for the renderer (empty: the default UI material).
    std::string material;
    Type type = Type::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float v);
    // Sizes the rectangle to the sprite's pixel size (when the size is known).
    void SetNativeSize();

    void Populate(DrawList& list, float alpha) override;
    void Reflect(Reflector& r) override;

  private:
    float fillAmount_ = 1;
};

}  // namespace engine::ui
