/*
 * Rasterises glyphs on demand and packs them into one CPU pixel buffer that is copied to a
 * texture. Get looks in the glyph map first; on a miss it finds the parsed font, reserves a spot
 * with Place, writes the coverage and marks the buffer dirty. The upload waits until texture() is
 * called, so many new glyphs cost one upload. When Place finds no room, StartOver empties the map
 * and the buffer together.
 */
#include "engine/uirender/GlyphAtlas.h"

#include <stb_truetype.h>

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

namespace engine::uirender {

struct GlyphAtlas::FontInfo {
    stbtt_fontinfo info{};
    bool ok = false;
};

GlyphAtlas::GlyphAtlas(int size) : size_(std::max(size, 64)) {
    pixels_.assign(static_cast<size_t>(size_) * size_ * 4, 0);
    for (size_t i = 0; i < pixels_.size(); i += 4)
        pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 255;
    texture_ = Texture2D::FromPixels("UI glyphs", size_, size_, pixels_);
    texture_->wrapMode = TextureWrapMode::Clamp;
    texture_->filterMode = FilterMode::Bilinear;
}

// Defined here because the unique_ptr members need the full FontInfo and Texture2D types to delete
// them.
GlyphAtlas::~GlyphAtlas() = default;

// A font that fails to parse is kept too, with ok false, so it is not parsed again. stb_truetype
// keeps a pointer to the font's bytes, not a copy, so they must stay in place while the entry is
// used.
GlyphAtlas::FontInfo* GlyphAtlas::Info(const ui::Font& font) {
    auto it = fonts_.find(&font);
    if (it != fonts_.end()) return it->second.get();
    auto info = std::make_unique<FontInfo>();
    const auto& data = font.data();
    if (font.loaded() && !data.empty()) {
        int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
        info->ok = offset >= 0 && stbtt_InitFont(&info->info, data.data(), offset) != 0;
    }
    return fonts_.emplace(&font, std::move(info)).first->second.get();
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w + 2 > size_ || h + 2 > size_) return false;
    // One free pixel follows each glyph, so bilinear sampling does not pick up its neighbour. With
    // size 1024, shelfX_ 1000 and w 30, 1031 is too wide: a shelf at y 1 and 20 high closes and
    // the next begins at y 22.
    if (shelfX_ + w + 1 > size_) {
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 1;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 1 > size_) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

void GlyphAtlas::StartOver() {
    glyphs_.clear();
    for (size_t i = 3; i < pixels_.size(); i += 4)
        pixels_[i] = 0;
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
    dirty_ = true;
    ++restarts_;
}

// The pointer stays valid while other glyphs are added, since unordered_map does not move its
// elements, but StartOver destroys what it points to.
const Glyph* GlyphAtlas::Get(const ui::Font& font, int pixelSize, uint32_t codepoint) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    const Key key{&font, pixelSize, codepoint};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    FontInfo* f = Info(font);
    if (!f->ok) return nullptr;
    const float scale = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(pixelSize));
    const int index = stbtt_FindGlyphIndex(&f->info, static_cast<int>(codepoint));
    int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    stbtt_GetGlyphBitmapBox(&f->info, index, scale, scale, &bx0, &by0, &bx1, &by1);
    Glyph g;
    const int w = bx1 - bx0, h = by1 - by0;
    if (w > 0 && h > 0 && !stbtt_IsGlyphEmpty(&f->info, index)) {
        int x = 0, y = 0;
        if (!Place(w, h, x, y)) {
            StartOver();
            // Kept as an empty glyph, so asking again finds it in the map and does not start the
            // atlas over.
            if (!Place(w, h, x, y)) return &glyphs_.emplace(key, g).first->second;
        }
        bitmap_.assign(static_cast<size_t>(w) * h, 0);
        stbtt_MakeGlyphBitmap(&f->info, bitmap_.data(), w, h, w, scale, scale, index);
        // The bitmap runs top-down; the texture's rows run bottom-up.
        for (int row = 0; row < h; ++row) {
            const uint8_t* src = &bitmap_[static_cast<size_t>(row) * w];
            // With y 1 and h 10, bitmap row 0 lands in texture row 10 and row 9 in row 1.
            uint8_t* dst = &pixels_[(static_cast<size_t>(y + h - 1 - row) * size_ + x) * 4];
            for (int col = 0; col < w; ++col)
                dst[col * 4 + 3] = src[col];
        }
        const float s = static_cast<float>(size_);
        g.x0 = static_cast<float>(bx0);
        g.x1 = static_cast<float>(bx1);
        // stb's box has y down, so the ends swap as the sign flips: by0 -12 and by1 3 become y0 -3
        // and y1 12.
        g.y0 = static_cast<float>(-by1);
        g.y1 = static_cast<float>(-by0);
        g.uv = {static_cast<float>(x) / s, static_cast<float>(y) / s, static_cast<float>(x + w) / s,
                static_cast<float>(y + h) / s};
        g.empty = false;
        dirty_ = true;
    }
    return &glyphs_.emplace(key, g).first->second;
}

Texture2D* GlyphAtlas::texture() {
    if (dirty_) {
        texture_->SetPixels(pixels_);
        dirty_ = false;
    }
    return texture_.get();
}

}  // namespace engine::uirender
