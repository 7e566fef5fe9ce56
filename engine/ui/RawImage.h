#pragma once
// RawImage: any texture by name (a picture, or a render texture a camera draws into) over
// a part of it (uvRect: x, y, width, height in 0..1).
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
  public:
    std::string texture;
    Vec4 uvRect{0, 0, 1, 1};

    void Populate(DrawList& list, float alpha) override;
    void Reflect(Reflector& r) override;
};

}  // namespace engine::ui
