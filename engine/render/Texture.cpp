/*
 * Builds textures from encoded pictures or raw RGBA8 bytes and puts off the costly decoding.
 * FromBytes reads just the header, fixes the capped size and keeps the encoded bytes; the first
 * call of pixels() runs Decode, which flips the rows, shrinks them if needed and drops the bytes.
 * FromPixels and SetPixels skip that step by marking the texture decoded. Sprites point back at
 * their texture and turn pixel rectangles into texture coordinates.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>

#include "engine/base/Log.h"
#include "engine/render/gl/GpuResources.h"
#include "engine/scene/Content.h"

namespace engine {

namespace {

// Box-filters RGBA8 down to a smaller size.
std::vector<uint8_t> Shrink(const std::vector<uint8_t>& src, int sw, int sh, int dw, int dh) {
    std::vector<uint8_t> dst(static_cast<size_t>(dw) * dh * 4);
    for (int y = 0; y < dh; ++y) {
        // Integer block edges share the source rows out without gaps: 5 rows into 2 give blocks
        // 0..1 and 2..4. The max keeps at least one row (and column) in a block, so n is never 0.
        int y0 = y * sh / dh, y1 = std::max(y0 + 1, (y + 1) * sh / dh);
        for (int x = 0; x < dw; ++x) {
            int x0 = x * sw / dw, x1 = std::max(x0 + 1, (x + 1) * sw / dw);
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int yy = y0; yy < y1; ++yy)
                for (int xx = x0; xx < x1; ++xx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += src[(static_cast<size_t>(yy) * sw + xx) * 4 + c];
            uint32_t n = static_cast<uint32_t>((y1 - y0) * (x1 - x0));
            for (int c = 0; c < 4; ++c)
                dst[(static_cast<size_t>(y) * dw + x) * 4 + c] = static_cast<uint8_t>(sum[c] / n);
        }
    }
    return dst;
}

// Keeps the aspect ratio while bringing the longer side down to cap; a cap of 0 or less means no
// limit. 4000x3000 with cap 1024 gives 1024x768. The 64-bit product avoids overflow, and a very
// thin picture keeps a side of at least 1.
void CappedSize(int w, int h, int cap, int& ow, int& oh) {
    ow = w;
    oh = h;
    if (cap <= 0 || (w <= cap && h <= cap)) return;
    if (w >= h) {
        ow = cap;
        oh = std::max(1, static_cast<int>(static_cast<int64_t>(h) * cap / w));
    } else {
        oh = cap;
        ow = std::max(1, static_cast<int>(static_cast<int64_t>(w) * cap / h));
    }
}

}  // namespace

void Texture2D::InstallLoaders() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The options are looked up at each load, so a change to DefaultOptions() applies to pictures
    // loaded afterwards. A failure is logged and answered with null.
    auto load = [](const std::filesystem::path& file, const std::string& path) -> std::unique_ptr<Object> {
        std::string error;
        auto tex = Texture2D::FromFile(file.string(), Texture2D::DefaultOptions(), error);
        if (!tex) {
            Log::Error("picture '", path, "' (", file.string(), "): ", error);
            return nullptr;
        }
        tex->setName(file.stem().string());
        return tex;
    };
    for (const char* ext : {".png", ".jpg", ".jpeg"})
        Assets::RegisterLoader(ext, load);
}

// The GL backend finds its copy by the texture's address, so the entry has to go before another
// texture can be given the same address.
Texture::~Texture() {
    GpuResources::ForgetTexture(this);
}

Texture2D::~Texture2D() = default;

TextureOptions& Texture2D::DefaultOptions() {
    static TextureOptions o;
    return o;
}

std::unique_ptr<Texture2D> Texture2D::FromBytes(std::string name, std::vector<uint8_t> bytes,
                                                const TextureOptions& options, std::string& error) {
    int w = 0, h = 0, comp = 0;
    if (bytes.empty() ||
        !stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &comp)) {
        error = bytes.empty()
                    ? "empty file"
                    : std::string("not a picture: ") + (stbi_failure_reason() ? stbi_failure_reason() : "?");
        return nullptr;
    }
    std::unique_ptr<Texture2D> t(new Texture2D());
    t->setName(std::move(name));
    t->options_ = options;
    t->sourceWidth_ = w;
    t->sourceHeight_ = h;
    // The final size is settled here, before any pixel is decoded, so width() and height() do not
    // change when Decode runs later.
    CappedSize(w, h, options.maxSize, t->width_, t->height_);
    t->file_ = std::move(bytes);
    t->filterMode = options.mipmaps ? FilterMode::Trilinear : FilterMode::Bilinear;
    return t;
}

std::unique_ptr<Texture2D> Texture2D::FromFile(const std::string& file, const TextureOptions& options,
                                               std::string& error) {
    std::vector<uint8_t> bytes;
    if (!Content::ReadBytes(file, bytes, error)) return nullptr;
    return FromBytes(std::filesystem::path(file).stem().string(), std::move(bytes), options, error);
}

// Sides below 1 become 1. Too few bytes are padded with 255 (opaque white) and surplus ones cut,
// so pixels_ matches the size exactly.
std::unique_ptr<Texture2D> Texture2D::FromPixels(std::string name, int width, int height,
                                                 std::vector<uint8_t> rgba) {
    std::unique_ptr<Texture2D> t(new Texture2D());
    t->setName(std::move(name));
    t->width_ = t->sourceWidth_ = std::max(width, 1);
    t->height_ = t->sourceHeight_ = std::max(height, 1);
    t->options_.mipmaps = false;
    rgba.resize(static_cast<size_t>(t->width_) * t->height_ * 4, 255);
    t->pixels_ = std::move(rgba);
    t->decoded_ = true;
    return t;
}

std::unique_ptr<Texture2D> Texture2D::Solid(std::string name, const Color& c, int size) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128, not 127.
        px[i] = static_cast<uint8_t>(math::Clamp01(c.r) * 255.f + 0.5f);
        px[i + 1] = static_cast<uint8_t>(math::Clamp01(c.g) * 255.f + 0.5f);
        px[i + 2] = static_cast<uint8_t>(math::Clamp01(c.b) * 255.f + 0.5f);
        px[i + 3] = static_cast<uint8_t>(math::Clamp01(c.a) * 255.f + 0.5f);
    }
    return FromPixels(std::move(name), size, size, std::move(px));
}

Texture2D* Texture2D::White() {
    static std::unique_ptr<Texture2D> white = Solid("White", Color::White());
    return white.get();
}

void Texture2D::Decode() {
    // Set before the attempt, so a broken picture is tried and logged once rather than at each
    // call of pixels().
    decoded_ = true;
    int w = 0, h = 0, comp = 0;
    stbi_uc* data = stbi_load_from_memory(file_.data(), static_cast<int>(file_.size()), &w, &h, &comp, 4);
    // The size must agree with the header read in FromBytes, since width_ and height_ were derived
    // from it.
    if (!data || w != sourceWidth_ || h != sourceHeight_) {
        Log::Error("picture '", name(), "' does not decode (",
                   stbi_failure_reason() ? stbi_failure_reason() : "?", "); shown magenta");
        if (data) stbi_image_free(data);
        decodeFailed_ = true;
        pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 255);
        for (size_t i = 0; i < pixels_.size(); i += 4)
            pixels_[i + 1] = 0;
        file_.clear();
        return;
    }
    // Rows from the bottom up, as texture coordinates count them.
    std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 4);
    const size_t stride = static_cast<size_t>(w) * 4;
    // Row y takes source row h - 1 - y: with 3 rows, row 0 comes from source row 2.
    for (int y = 0; y < h; ++y)
        std::copy(data + static_cast<size_t>(h - 1 - y) * stride, data + static_cast<size_t>(h - y) * stride,
                  rows.begin() + static_cast<long>(static_cast<size_t>(y) * stride));
    stbi_image_free(data);
    pixels_ = (w != width_ || h != height_) ? Shrink(rows, w, h, width_, height_) : std::move(rows);
    // Clearing alone would keep the allocation; shrink_to_fit asks for the encoded bytes' memory
    // back.
    file_.clear();
    file_.shrink_to_fit();
}

const std::vector<uint8_t>& Texture2D::pixels() {
    if (!decoded_) Decode();
    return pixels_;
}

// Coordinates outside the picture are clamped to its edge. They count in the imported size, not
// the size in the file.
Color Texture2D::GetPixel(int x, int y) {
    const auto& p = pixels();
    x = math::Clamp(x, 0, width_ - 1);
    y = math::Clamp(y, 0, height_ - 1);
    size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
    return {p[i] / 255.f, p[i + 1] / 255.f, p[i + 2] / 255.f, p[i + 3] / 255.f};
}

// The size stays as it is and the bytes are padded or cut to fit it. An encoded picture still
// waiting is dropped, and the new version makes the GL backend upload again.
void Texture2D::SetPixels(std::vector<uint8_t> rgba) {
    rgba.resize(static_cast<size_t>(width_) * height_ * 4, 255);
    pixels_ = std::move(rgba);
    decoded_ = true;
    file_.clear();
    ++version_;
}

Sprite* Texture2D::sprite() {
    if (!sprite_) sprite_ = Sprite::Create(this, Vec4(0, 0, width_, height_));
    return sprite_.get();
}

RenderTexture::RenderTexture(int width, int height, int depthBits, Format format)
    : depthBits_(depthBits), format_(format) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    wrapMode = TextureWrapMode::Clamp;
    setName("RenderTexture");
}
RenderTexture::~RenderTexture() = default;
// Changes just the numbers; the GL backend replaces the target at its next use, and the old
// contents are lost then.
void RenderTexture::Resize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    ++version_;
}

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, Vec4 rect, Vec2 pivot, float pixelsPerUnit) {
    std::unique_ptr<Sprite> s(new Sprite());
    s->texture_ = texture;
    s->rect_ = rect;
    s->pivot_ = pivot;
    // A zero or negative scale falls back to 100, which keeps size() from dividing by zero.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
    if (texture) s->setName(texture->name());
    return s;
}

Sprite* Sprite::FromAsset(Object* asset) {
    if (auto* s = dynamic_cast<Sprite*>(asset)) return s;
    if (auto* t = dynamic_cast<Texture2D*>(asset)) return t->sprite();
    return nullptr;
}

Vec4 Sprite::uvRect() const {
    Texture2D* t = texture_.get();
    if (!t || t->width() == 0 || t->height() == 0) return {0, 0, 1, 1};
    float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    // In a 256x128 texture, the rect (64, 0, 64, 128) becomes (0.25, 0, 0.25, 1).
    return {rect_.x / w, rect_.y / h, rect_.z / w, rect_.w / h};
}

}  // namespace engine
