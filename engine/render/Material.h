#pragma once
// A material: a shader kind (or several, one per pass) and its property values. Loaded from
// content, or made by code; Renderer::material() gives each renderer its own copy on first use.
//
// Content form:
//   { "type": "Material", "shader": "Body", "renderQueue": 2000,
//     "colors": {"_Color": [1, 0.8, 0.6]}, "floats": {"_CutOffHeight": -100},
//     "textures": {"_BaseMap": {"texture": "Textures/Skin01", "offset": [0, 0], "scale": [1, 1]}},
//     "passes": ["OutlineBlurH", "OutlineBlurV"]   (instead of "shader", for several passes)
//     "zTest": "LessEqual" | "Always", "zWrite": true, "cull": "Back" | "Off" | "Front",
//     "blend": "Opaque" | "Alpha" | "Additive" }
// A missing texture is logged and reads as none (white).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/MaterialProperties.h"
#include "engine/render/Shader.h"
#include "engine/scene/Content.h"

namespace engine {

enum class CompareFunction { LessEqual, Always };
enum class CullMode { Back, Off, Front };
enum class BlendMode { Opaque, Alpha, Additive };

class Material : public DataAsset {
  public:
    Material();
    explicit Material(ShaderKind kind);
    // One pass per kind, in order.
    explicit Material(std::vector<ShaderKind> passes);
    // A copy with its own properties (an instance).
    std::unique_ptr<Material> Clone() const;
    void CopyPropertiesFrom(const Material& other);

    ShaderKind kind() const { return passes_.front(); }
    void setKind(ShaderKind kind);
    // One pass per kind, in order (an empty list gives Lit).
    void setPasses(std::vector<ShaderKind> passes);
    int passCount() const { return static_cast<int>(passes_.size()); }
    ShaderKind passKind(int pass) const;

    int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : Shader::DefaultQueue(kind()); }
    void setRenderQueue(int queue) { renderQueue_ = queue; }
    bool isTransparent() const { return renderQueue() >= 2500; }

    CompareFunction zTest = CompareFunction::LessEqual;
    bool zWrite = true;
    CullMode cull = CullMode::Back;
    // Opaque for opaque queues; blended kinds default to Alpha (Particle to Additive).
    BlendMode blend() const;
    void setBlend(BlendMode mode) {
        blend_ = mode;
        blendSet_ = true;
    }

    // ---- properties ----
    void SetColor(std::string_view name, const Color& c) { props_.SetColor(name, c); }
    void SetColor(int id, const Color& c) { props_.SetColor(id, c); }
    Color GetColor(std::string_view name) const { return props_.GetColor(name); }
    Color GetColor(int id) const { return props_.GetColor(id); }
    void SetFloat(std::string_view name, float v) { props_.SetFloat(name, v); }
    void SetFloat(int id, float v) { props_.SetFloat(id, v); }
    float GetFloat(std::string_view name) const { return props_.GetFloat(name); }
    float GetFloat(int id) const { return props_.GetFloat(id); }
    void SetInt(std::string_view name, int v) { props_.SetFloat(name, static_cast<float>(v)); }
    int GetInt(std::string_view name) const { return static_cast<int>(props_.GetFloat(name)); }
    void SetVector(std::string_view name, const Vec4& v) { props_.SetVector(name, v); }
    Vec4 GetVector(std::string_view name) const { return props_.GetVector(Shader::PropertyToID(name)); }
    void SetTexture(std::string_view name, Texture* t) { props_.SetTexture(name, t); }
    void SetTexture(int id, Texture* t) { props_.SetTexture(id, t); }
    Texture* GetTexture(std::string_view name) const { return props_.GetTexture(name); }
    void SetTextureOffset(std::string_view name, const Vec2& o) {
        props_.SetTextureOffset(Shader::PropertyToID(name), o);
    }
    void SetTextureScale(std::string_view name, const Vec2& s) {
        props_.SetTextureScale(Shader::PropertyToID(name), s);
    }
    Vec2 GetTextureOffset(std::string_view name) const;
    Vec2 GetTextureScale(std::string_view name) const;
    void SetFloatArray(std::string_view name, std::vector<float> v) {
        props_.SetFloatArray(Shader::PropertyToID(name), std::move(v));
    }
    bool HasProperty(std::string_view name) const { return props_.Has(Shader::PropertyToID(name)); }
    bool HasProperty(int id) const { return props_.Has(id); }

    // "_Color" (or "_BaseColor" when only that is set).
    Color color() const;
    void setColor(const Color& c);
    // "_MainTex" (or "_BaseMap").
    Texture* mainTexture() const;
    void setMainTexture(Texture* t);
    Vec2 mainTextureOffset() const;
    void setMainTextureOffset(const Vec2& o);
    Vec2 mainTextureScale() const;
    void setMainTextureScale(const Vec2& s);

    void EnableKeyword(const std::string& k) { keywords_.insert(k); }
    void DisableKeyword(const std::string& k) { keywords_.erase(k); }
    bool IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) > 0; }

    const MaterialProperties& properties() const { return props_; }
    MaterialProperties& properties() { return props_; }

    // Lit white, shared; what primitives get.
    static Material* Default();
    static Material* DefaultSprite();
    static Material* DefaultParticle();

    void Reflect(Reflector& r) override;
    void OnLoaded() override;

  private:
    int MainTexId() const;
    std::vector<ShaderKind> passes_{ShaderKind::Lit};
    int renderQueue_ = -1;  // -1: the shader's
    BlendMode blend_ = BlendMode::Opaque;
    bool blendSet_ = false;
    MaterialProperties props_;
    std::set<std::string> keywords_;
};

}  // namespace engine
