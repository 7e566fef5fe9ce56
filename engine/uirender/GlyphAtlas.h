#pragma once
// Glyphs rasterised with stb_truetype into one texture, each font, pixel size and character
// once, packed in shelves. When the texture is full it starts over (the glyphs in use come
// back as they are asked for). The texture's pixels are white with the coverage as alpha,
// so text draws as texture times colour.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class Texture2D;
}
namespace engine::ui {
class Font;
}

namespace engine::uirender {

struct Glyph {
    // The bitmap's box from the pen on the baseline, in pixels of its size, y up.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Vec4 uv{0};         // u0, v0, u1, v1
    bool empty = true;  // nothing to draw (a space)
};

class GlyphAtlas {
  public:
    explicit GlyphAtlas(int size = 1024);
    ~GlyphAtlas();

    // The glyph of a character at an em size in whole pixels; null when the font does not load.
    const Glyph* Get(const ui::Font& font, int pixelSize, uint32_t codepoint);
    // The texture, with every glyph asked for so far (uploads its pixels when they changed).
    Texture2D* texture();
    // Times the atlas filled up and started over.
    int restarts() const { return restarts_; }
    int glyphCount() const { return static_cast<int>(glyphs_.size()); }

  private:
    struct Key {
        const ui::Font* font;
        int pixelSize;
        uint32_t codepoint;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.font) ^ (static_cast<size_t>(k.pixelSize) * 0x9E3779B1u) ^
                   (static_cast<size_t>(k.codepoint) << 20);
        }
    };
    struct FontInfo;
    FontInfo* Info(const ui::Font& font);
    bool Place(int w, int h, int& x, int& y);
    void StartOver();

    int size_;
    std::vector<uint8_t> pixels_;  // RGBA8, bottom row first
    std::vector<uint8_t> bitmap_;  // scratch for one glyph
    std::unordered_map<Key, Glyph, KeyHash> glyphs_;
    std::unordered_map<const ui::Font*, std::unique_ptr<FontInfo>> fonts_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    bool dirty_ = true;
    int restarts_ = 0;
    std::unique_ptr<Texture2D> texture_;
};

}  // namespace engine::uirender
