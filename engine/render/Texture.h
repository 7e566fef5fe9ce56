#pragma once
// Pictures. A Texture2D is decoded from PNG or JPEG bytes by their content (a JPEG saved
// under a ".png" name still loads). Headless runs read only the size from the header; the
// pixels are decoded the first time something needs them (the GPU, GetPixel).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class Sprite;

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture : public Object {
  public:
    ~Texture() override;
    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    // Changes when the pixels change, so the GPU copy knows to refresh.
    uint64_t version() const { return version_; }

  protected:
    int width_ = 0;
    int height_ = 0;
    uint64_t version_ = 1;
};

// How pictures are imported: the largest side capped, mipmaps, colour space.
struct TextureOptions {
    int maxSize = 1024;
    bool mipmaps = true;
    bool sRGB = true;
};

class Texture2D final : public Texture {
  public:
    // Lets content load .png and .jpg files as textures; the render library's registration calls it (again
    // does nothing).
    static void InstallLoaders();
    ~Texture2D() override;
    // Reads the header; null with a reason when the bytes are no picture stb_image knows.
    static std::unique_ptr<Texture2D> FromBytes(std::string name, std::vector<uint8_t> bytes,
                                                const TextureOptions& options, std::string& error);
    static std::unique_ptr<Texture2D> FromFile(const std::string& file, const TextureOptions& options,
                                               std::string& error);
    // RGBA8 rows from the bottom up.
    static std::unique_ptr<Texture2D> FromPixels(std::string name, int width, int height,
                                                 std::vector<uint8_t> rgba);
    static std::unique_ptr<Texture2D> Solid(std::string name, const Color& color, int size = 4);
    // A shared white texture for materials without one.
    static Texture2D* White();
    // Options the content loader uses.
    static TextureOptions& DefaultOptions();

    // RGBA8, bottom row first, at the imported size. Decoded on first use; a picture that
    // fails to decode reads as magenta (logged).
    const std::vector<uint8_t>& pixels();
    bool decoded() const { return decoded_; }
    // True once a decode was tried and the bytes were no whole picture (shown magenta).
    bool decodeFailed() const { return decodeFailed_; }
    Color GetPixel(int x, int y);  // (0, 0) is the bottom-left
    void SetPixels(std::vector<uint8_t> rgba);
    bool mipmaps() const { return options_.mipmaps; }
    bool sRGB() const { return options_.sRGB; }
    // The size in the file before the import cap.
    int sourceWidth() const { return sourceWidth_; }
    int sourceHeight() const { return sourceHeight_; }

    // A sprite over the whole texture (100 pixels per unit, centred pivot), made once.
    Sprite* sprite();

  private:
    Texture2D() = default;
    void Decode();
    std::vector<uint8_t> file_;    // the encoded picture until decoded
    std::vector<uint8_t> pixels_;  // RGBA8 once decoded
    TextureOptions options_;
    int sourceWidth_ = 0;
    int sourceHeight_ = 0;
    bool decoded_ = false;
    bool decodeFailed_ = false;
    std::unique_ptr<Sprite> sprite_;
};

// An image the GPU renders into (a minimap camera, passes' temporary targets).
class RenderTexture final : public Texture {
  public:
    enum class Format { RGBA8, R8 };
    RenderTexture(int width, int height, int depthBits = 24, Format format = Format::RGBA8);
    ~RenderTexture() override;
    int depthBits() const { return depthBits_; }
    Format format() const { return format_; }
    void Resize(int width, int height);
    int antiAliasing = 1;
    // Two pictures: a camera draws into one while whatever shows the target reads the other,
    // the one finished the frame before. For a target drawn once a frame and shown on screen
    // (the radar): showing it then never waits for its drawing, at one frame of delay.
    bool doubleBuffered = false;

  private:
    int depthBits_;
    Format format_;
};

// A rectangle of a texture drawn as a picture (UI images, sprite renderers).
class Sprite final : public Object {
  public:
    // rect in pixels from the bottom-left; pivot 0..1 of the rect.
    static std::unique_ptr<Sprite> Create(Texture2D* texture, Vec4 rect, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.f);
    // A sprite asset or the whole-texture sprite of a picture asset; null for anything else.
    static Sprite* FromAsset(Object* asset);

    Texture2D* texture() const { return texture_.get(); }
    const Vec4& rect() const { return rect_; }  // x, y, width, height
    const Vec2& pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units.
    Vec2 size() const { return {rect_.z / pixelsPerUnit_, rect_.w / pixelsPerUnit_}; }
    // Texture coordinates of the rect: x, y of the lower-left and width, height.
    Vec4 uvRect() const;

  private:
    Sprite() = default;
    Ref<Texture2D> texture_;
    Vec4 rect_{0};
    Vec2 pivot_{0.5f};
    float pixelsPerUnit_ = 100.f;
};

}  // namespace engine
