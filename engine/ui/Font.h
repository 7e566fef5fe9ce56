#pragma once
// Font: a TrueType font read with stb_truetype, for measuring text (layout works headless)
// and for the renderer to rasterise. Sizes are the em size in canvas units. A font that
// cannot be read is logged once and measured with plain fallback metrics.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

class Font {
  public:
    // DejaVu Sans: content "Fonts/DejaVuSans.ttf" (it ships there, beside its licence), else the
    // system copy (test programs that have no content folder).
    static const Font& Default();
    // A font by content path or file path, loaded once; empty gives the default.
    static const Font& Get(const std::string& path);

    ~Font();
    bool loaded() const;
    const std::string& path() const { return path_; }
    // The whole font file, for rasterising.
    const std::vector<unsigned char>& data() const { return data_; }

    // Font units to canvas units for an em of `size`.
    float ScaleFor(float size) const;
    float Ascent(float size) const;
    float Descent(float size) const;  // negative: below the baseline
    float LineGap(float size) const;
    float LineHeight(float size) const { return Ascent(size) - Descent(size) + LineGap(size); }
    float Advance(uint32_t codepoint, float size) const;
    float Kerning(uint32_t left, uint32_t right, float size) const;

  private:
    explicit Font(std::string path);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
    std::vector<unsigned char> data_;
};

}  // namespace engine::ui
