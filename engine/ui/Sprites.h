#pragma once
// Pixel sizes of sprites by name, for preserveAspect and SetNativeSize. Whoever loads the
// pictures (the renderer) fills it, and can be asked for a name not known yet; a sprite of
// unknown size keeps its rectangle.
#include <functional>
#include <string>

#include "engine/base/Math.h"

namespace engine::ui {

class Sprites {
  public:
    static void SetSize(const std::string& name, const Vec2& pixels);
    static bool Size(const std::string& name, Vec2& pixels);
    // Asked for a name whose size is not known; answers false when there is no such picture.
    static void SetLoader(std::function<bool(const std::string& name, Vec2& pixels)> loader);
    static void Clear();
};

}  // namespace engine::ui
