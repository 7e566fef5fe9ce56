#pragma once
// Pictures the UI names, by content path: a picture file, a sprite asset (a part of a
// picture) or a render texture asset, each looked up once. ui::Sprites asks here for the
// pixel sizes it does not know, so native sizes and preserved aspects follow the pictures.
// A name with nothing behind it draws as plain white (logged once).
#include <string>
#include <unordered_map>

#include "engine/base/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"

namespace engine::uirender {

struct UiTexture {
    Ref<Texture> texture;     // null: plain white
    bool found = false;       // a picture was there (gone again once its asset is cleared)
    Vec4 uvRect{0, 0, 1, 1};  // the part of the texture the name shows: x, y, width, height
    Vec2 pixels{0};           // its size in pixels
};

class UiTextures {
  public:
    // Looks the name up (once).
    static const UiTexture& Find(const std::string& name);
    // The pixel size of a picture, for ui::Sprites.
    static bool Size(const std::string& name, Vec2& pixels);
    static void Clear();
    // A texture made at run time (a downloaded picture) under a name of its own; the caller
    // keeps it alive and removes the name before it goes.
    static void Put(const std::string& name, Texture* texture);
    static void Remove(const std::string& name);

  private:
    static std::unordered_map<std::string, UiTexture>& Table();
};

}  // namespace engine::uirender
