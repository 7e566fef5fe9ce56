#pragma once
// Pixel sizes of sprites by name, for preserveAspect and SetNativeSize. Whoever loads the
// pictures (the renderer) fills it; headless, a sprite of unknown size keeps its rectangle.
#include <string>

#include "engine/base/Math.h"

namespace engine::ui {

class Sprites {
  public:
    static void SetSize(const std::string& name, const Vec2& pixels);
    static bool Size(const std::string& name, Vec2& pixels);
    static void Clear();
};

}  // namespace engine::ui
