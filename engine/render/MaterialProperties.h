#pragma once
// Named values a shader reads: colours, floats, vectors, textures (with offset and scale) and
// float arrays, by property id. Materials hold one set; a MaterialPropertyBlock holds another
// that overrides a material for one renderer without copying it.
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"

namespace engine {

// The defaults leave texture coordinates unchanged: no shift, and a scale of one.
struct TextureSlot {
    Ref<Texture> texture;
    Vec2 offset{0};
    Vec2 scale{1};
};

class MaterialProperties {
  public:
    void SetColor(int id, const Color& c) { colors_[id] = c; }
    void SetFloat(int id, float v) { floats_[id] = v; }
    void SetVector(int id, const Vec4& v) { vectors_[id] = v; }
    void SetTexture(int id, Texture* t) { textures_[id].texture = t; }
    void SetTextureOffset(int id, const Vec2& o) { textures_[id].offset = o; }
    void SetTextureScale(int id, const Vec2& s) { textures_[id].scale = s; }
    void SetFloatArray(int id, std::vector<float> values) { arrays_[id] = std::move(values); }
    // Copies into the array already held under id (no allocation once it has the room).
    void SetFloatArray(int id, const float* values, int count) {
        arrays_[id].assign(values, values + (count > 0 ? count : 0));
    }

    // Each call by name does a lookup first; code that sets values often can keep the id and use
    // the overloads above.
    void SetColor(std::string_view name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }
    void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    void SetVector(std::string_view name, const Vec4& v) { SetVector(Shader::PropertyToID(name), v); }
    void SetTexture(std::string_view name, Texture* t) { SetTexture(Shader::PropertyToID(name), t); }

    // Use these to tell an unset value from one that equals the default, such as a colour
    // explicitly set to white. Copy the result if it must outlive a Clear.
    const Color* FindColor(int id) const;
    const float* FindFloat(int id) const;
    const Vec4* FindVector(int id) const;
    const TextureSlot* FindTexture(int id) const;
    const std::vector<float>* FindFloatArray(int id) const;

    Color GetColor(int id) const;  // white when unset
    float GetFloat(int id) const;  // 0 when unset
    // Zero in all components when unset.
    Vec4 GetVector(int id) const;
    // Null both for an unset id and for a slot without a texture; FindTexture separates the two.
    Texture* GetTexture(int id) const;
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    Texture* GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }

    bool Has(int id) const;
    bool empty() const;
    void Clear();

    // Read-only views for walking over what is set; the order of a hash map is unspecified.
    const std::unordered_map<int, Color>& colors() const { return colors_; }
    const std::unordered_map<int, float>& floats() const { return floats_; }
    const std::unordered_map<int, Vec4>& vectors() const { return vectors_; }
    const std::unordered_map<int, TextureSlot>& textures() const { return textures_; }

  private:
    std::unordered_map<int, Color> colors_;
    std::unordered_map<int, float> floats_;
    std::unordered_map<int, Vec4> vectors_;
    std::unordered_map<int, TextureSlot> textures_;
    std::unordered_map<int, std::vector<float>> arrays_;
};

// Per-renderer overrides (Renderer::SetPropertyBlock copies it in).
class MaterialPropertyBlock : public MaterialProperties {
  public:
    bool isEmpty() const { return empty(); }
};

}  // namespace engine
