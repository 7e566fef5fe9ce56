/*
 * Loads TrueType files through stb_truetype and answers text metrics scaled to a requested size.
 * Get resolves a path, constructs the font on first use and keeps it in a static map; Default goes
 * through Get as well. The metric methods take font units from Impl and multiply by ScaleFor, or
 * use fixed shares of the size when the font did not load.
 */
#include "engine/ui/Font.h"

#include <map>
#include <unordered_map>

#include <stb_truetype.h>

#include "engine/base/Log.h"
#include "engine/scene/Content.h"

namespace engine::ui {

namespace {
constexpr const char* kSystemDefault = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kContentDefault = "Fonts/DejaVuSans.ttf";
}  // namespace

struct Font::Impl {
    stbtt_fontinfo info{};
    bool ok = false;
    int ascent = 0, descent = 0, lineGap = 0;
    // Kept unscaled, so one entry per code point serves every size.
    mutable std::unordered_map<uint32_t, int> advances;  // font units
};

Font::Font(std::string path) : impl_(std::make_unique<Impl>()), path_(std::move(path)) {
    std::string error;
    // stb_truetype keeps pointing into data_ after stbtt_InitFont, so the bytes must stay
    // unchanged for the font's lifetime.
    Content::ReadBytes(path_, data_, error);  // empty on failure, said below
    if (!data_.empty()) {
        int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
        impl_->ok = offset >= 0 && stbtt_InitFont(&impl_->info, data_.data(), offset) != 0;
    }
    if (!impl_->ok) {
        Log::Error("ui: cannot read the font '", path_, "'; text is measured with fallback metrics");
        return;
    }
    stbtt_GetFontVMetrics(&impl_->info, &impl_->ascent, &impl_->descent, &impl_->lineGap);
}

Font::~Font() = default;

const Font& Font::Default() {
    static const Font* font = [] {
        auto located = Content::Locate(kContentDefault, "");
        return &Get(located ? located->string() : kSystemDefault);
    }();
    return *font;
}

const Font& Font::Get(const std::string& path) {
    static std::map<std::string, std::unique_ptr<Font>> fonts;
    if (path.empty()) return Default();
    std::string file = path;
    if (auto located = Content::Locate(path, ""); located) file = located->string();
    // Looked up by located file, so two paths that lead to the same file name share one font.
    // Entries are never removed, which keeps returned references valid, and a font that failed to
    // load stays cached too, so its error is not logged again.
    auto it = fonts.find(file);
    if (it == fonts.end()) it = fonts.emplace(file, std::unique_ptr<Font>(new Font(file))).first;
    return *it->second;
}

bool Font::loaded() const {
    return impl_->ok;
}

float Font::ScaleFor(float size) const {
    return impl_->ok ? stbtt_ScaleForMappingEmToPixels(&impl_->info, size) : size;
}
float Font::Ascent(float size) const {
    // Fallback shares: at size 20 the ascent is 16, the descent -4 and the line height 20.
    return impl_->ok ? impl_->ascent * ScaleFor(size) : 0.8f * size;
}
float Font::Descent(float size) const {
    return impl_->ok ? impl_->descent * ScaleFor(size) : -0.2f * size;
}
float Font::LineGap(float size) const {
    return impl_->ok ? impl_->lineGap * ScaleFor(size) : 0.f;
}

float Font::Advance(uint32_t cp, float size) const {
    if (!impl_->ok) return 0.5f * size;
    auto it = impl_->advances.find(cp);
    if (it == impl_->advances.end()) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(cp), &advance, &bearing);
        it = impl_->advances.emplace(cp, advance).first;
    }
    return static_cast<float>(it->second) * ScaleFor(size);
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
    if (!impl_->ok) return 0.f;
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right))) *
           ScaleFor(size);
}

}  // namespace engine::ui
