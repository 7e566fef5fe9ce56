/*
 * Turns content text into shader passes, render state and property values, and back again on
 * saving. Reflect works through string-keyed copies of the data, while the accessors go straight
 * to the property set by id. The pass list is kept non-empty by every constructor and setter,
 * because kind() and passKind() read its front unchecked. The main colour and texture accessors
 * hide which of two property names a material uses.
 */
#include "engine/render/Material.h"

#include "engine/base/Log.h"
#include "engine/render/RenderTextureAsset.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// The content form of a TextureSlot: the texture is named by its asset path instead of being held
// by reference.
struct TextureField {
    std::string texture;
    Vec2 offset{0};
    Vec2 scale{1};
    void Reflect(Reflector& r) {
        r.Field("texture", texture);
        r.Field("offset", offset);
        r.Field("scale", scale);
    }
};

template <class E>
struct Named {
    const char* name;
    E value;
};
constexpr Named<CompareFunction> kZTests[] = {{"LessEqual", CompareFunction::LessEqual},
                                              {"Always", CompareFunction::Always}};
constexpr Named<CullMode> kCulls[] = {
    {"Back", CullMode::Back}, {"Off", CullMode::Off}, {"Front", CullMode::Front}};
constexpr Named<BlendMode> kBlends[] = {
    {"Opaque", BlendMode::Opaque}, {"Alpha", BlendMode::Alpha}, {"Additive", BlendMode::Additive}};

// Saving writes the name the table pairs with the value. Loading changes the value only if the
// field is present and its text is in the table; an unknown name is reported and the old value
// stays. The optional flag is raised only by a successful load, which is how blend() tells a
// chosen mode from a default.
template <class E, size_t N>
void EnumField(Reflector& r, const char* field, E& value, const Named<E> (&table)[N], bool* set = nullptr) {
    std::string text;
    if (!r.loading())
        for (auto& n : table)
            if (n.value == value) text = n.name;
    bool present = r.loading() && r.Has(field);
    r.Field(field, text);
    if (!r.loading() || !present) return;
    for (auto& n : table)
        if (text == n.name) {
            value = n.value;
            if (set) *set = true;
            return;
        }
    r.AddError(field, "unknown value '" + text + "'");
}

}  // namespace

Material::Material() = default;
Material::Material(ShaderKind kind) : passes_{kind} {}
Material::Material(std::vector<ShaderKind> passes) : passes_(std::move(passes)) {
    if (passes_.empty()) passes_.push_back(ShaderKind::Lit);
}

// Copies the state member by member, so a new member of Material must be added here too or
// instances will lose it. The name gains a suffix on each call, so a clone of a clone carries it
// twice.
std::unique_ptr<Material> Material::Clone() const {
    auto m = std::make_unique<Material>(passes_);
    m->CopyPropertiesFrom(*this);
    m->renderQueue_ = renderQueue_;
    m->zTest = zTest;
    m->zWrite = zWrite;
    m->cull = cull;
    m->blend_ = blend_;
    // Copied together with the mode, so a material whose blending follows its queue still does so
    // after cloning.
    m->blendSet_ = blendSet_;
    m->keywords_ = keywords_;
    m->setName(name() + " (Instance)");
    return m;
}

void Material::CopyPropertiesFrom(const Material& other) {
    props_ = other.props_;
}

void Material::setPasses(std::vector<ShaderKind> passes) {
    passes_ = std::move(passes);
    if (passes_.empty()) passes_.push_back(ShaderKind::Lit);
}

void Material::setKind(ShaderKind kind) {
    passes_.assign(1, kind);
}

// A pass out of range falls back to the first: with two passes, both -1 and 2 give pass 0's kind.
ShaderKind Material::passKind(int pass) const {
    return pass >= 0 && pass < passCount() ? passes_[static_cast<size_t>(pass)] : passes_.front();
}

// A mode set explicitly wins, even in an opaque queue. Otherwise the queue is tested before the
// kind: a Particle material at queue 2000 is Opaque, at 3000 Additive, while a Lit one at 3000 is
// Alpha.
BlendMode Material::blend() const {
    if (blendSet_) return blend_;
    if (!isTransparent()) return BlendMode::Opaque;
    return kind() == ShaderKind::Particle ? BlendMode::Additive : BlendMode::Alpha;
}

// Picks "_BaseMap" only when it has a slot and "_MainTex" has none. All the main texture getters
// and setters go through here, so they agree on the slot. Setting just an offset or scale also
// creates a slot, so doing that on a material with neither settles the choice on "_MainTex".
int Material::MainTexId() const {
    const auto& ids = Shader::ids();
    if (!props_.FindTexture(ids.mainTex) && props_.FindTexture(ids.baseMap)) return ids.baseMap;
    return ids.mainTex;
}

Vec2 Material::GetTextureOffset(std::string_view name) const {
    const TextureSlot* t = props_.FindTexture(Shader::PropertyToID(name));
    return t ? t->offset : Vec2(0);
}
Vec2 Material::GetTextureScale(std::string_view name) const {
    const TextureSlot* t = props_.FindTexture(Shader::PropertyToID(name));
    return t ? t->scale : Vec2(1);
}

Color Material::color() const {
    const auto& ids = Shader::ids();
    if (const Color* c = props_.FindColor(ids.color)) return *c;
    if (const Color* c = props_.FindColor(ids.baseColor)) return *c;
    return Color::White();
}
// "_Color" is always written because color() looks there first. "_BaseColor" is updated only if
// already present, so the two do not drift apart and no new property appears.
void Material::setColor(const Color& c) {
    const auto& ids = Shader::ids();
    props_.SetColor(ids.color, c);
    if (props_.FindColor(ids.baseColor)) props_.SetColor(ids.baseColor, c);
}
Texture* Material::mainTexture() const {
    return props_.GetTexture(MainTexId());
}
void Material::setMainTexture(Texture* t) {
    props_.SetTexture(MainTexId(), t);
}
Vec2 Material::mainTextureOffset() const {
    const TextureSlot* t = props_.FindTexture(MainTexId());
    return t ? t->offset : Vec2(0);
}
void Material::setMainTextureOffset(const Vec2& o) {
    props_.SetTextureOffset(MainTexId(), o);
}
Vec2 Material::mainTextureScale() const {
    const TextureSlot* t = props_.FindTexture(MainTexId());
    return t ? t->scale : Vec2(1);
}
void Material::setMainTextureScale(const Vec2& s) {
    props_.SetTextureScale(MainTexId(), s);
}

// Built on the first call and shared by every caller, so a change made through the pointer shows
// wherever it is used; Clone it before editing. It stores no colour, and color() then answers
// white.
Material* Material::Default() {
    static std::unique_ptr<Material> m = [] {
        auto d = std::make_unique<Material>(ShaderKind::Lit);
        d->setName("Default-Material");
        return d;
    }();
    return m.get();
}
Material* Material::DefaultSprite() {
    static std::unique_ptr<Material> m = [] {
        auto d = std::make_unique<Material>(ShaderKind::Sprite);
        d->setName("Sprites-Default");
        // Culling is off so that a sprite flipped or seen from behind still draws.
        d->cull = CullMode::Off;
        d->zWrite = false;
        return d;
    }();
    return m.get();
}
Material* Material::DefaultParticle() {
    static std::unique_ptr<Material> m = [] {
        auto d = std::make_unique<Material>(ShaderKind::Particle);
        d->setName("Particles-Default");
        d->cull = CullMode::Off;
        d->zWrite = false;
        return d;
    }();
    return m.get();
}

// The locals are filled from the members when saving and copied back into them when loading. The
// maps are ordered by name, whereas the property set's own unordered maps have no fixed order.
void Material::Reflect(Reflector& r) {
    std::string shader = Shader::KindName(kind());
    std::vector<std::string> passes;
    std::map<std::string, Color> colors;
    std::map<std::string, float> floats;
    std::map<std::string, Vec4> vectors;
    std::map<std::string, TextureField> textures;
    std::vector<std::string> keywords(keywords_.begin(), keywords_.end());
    if (!r.loading()) {
        // A single pass is already covered by "shader", so the list is written only for two or
        // more.
        if (passCount() > 1)
            for (ShaderKind k : passes_)
                passes.push_back(Shader::KindName(k));
        for (auto& [id, c] : props_.colors())
            colors[Shader::IDToName(id)] = c;
        for (auto& [id, f] : props_.floats())
            floats[Shader::IDToName(id)] = f;
        for (auto& [id, v] : props_.vectors())
            vectors[Shader::IDToName(id)] = v;
        for (auto& [id, t] : props_.textures()) {
            // A texture made by code may have no content path; it is then written as an empty
            // path, which loads as no texture, with offset and scale kept.
            const std::string* path = t.texture ? Assets::PathOf(t.texture.get()) : nullptr;
            textures[Shader::IDToName(id)] = {path ? *path : "", t.offset, t.scale};
        }
    }
    r.Field("shader", shader);
    r.Field("passes", passes);
    r.Field("renderQueue", renderQueue_);
    r.Field("colors", colors);
    r.Field("floats", floats);
    r.Field("vectors", vectors);
    r.Field("textures", textures);
    r.Field("keywords", keywords);
    EnumField(r, "zTest", zTest, kZTests);
    r.Field("zWrite", zWrite);
    EnumField(r, "cull", cull, kCulls);
    EnumField(r, "blend", blend_, kBlends, &blendSet_);
    if (!r.loading()) return;

    ShaderKind k = ShaderKind::Lit;
    if (!Shader::KindFromName(shader, k)) r.AddError("shader", "unknown shader '" + shader + "'");
    // "shader" gives the single pass, but a non-empty "passes" list replaces it entirely.
    passes_.assign(1, k);
    if (!passes.empty()) {
        passes_.clear();
        for (auto& p : passes) {
            ShaderKind pk;
            if (Shader::KindFromName(p, pk))
                passes_.push_back(pk);
            else
                r.AddError("passes", "unknown shader '" + p + "'");
        }
        // Unknown names were reported and skipped above; if none were left, Lit keeps the list
        // from being empty.
        if (passes_.empty()) passes_.push_back(ShaderKind::Lit);
    }
    // Loaded values are set over those already held, so properties the content does not name stay
    // as they were.
    for (auto& [n, c] : colors)
        props_.SetColor(n, c);
    for (auto& [n, f] : floats)
        props_.SetFloat(n, f);
    for (auto& [n, v] : vectors)
        props_.SetVector(n, v);
    for (auto& [n, t] : textures) {
        int id = Shader::PropertyToID(n);
        Texture* tex = nullptr;
        if (!t.texture.empty()) {
            tex = TextureFromAsset(Assets::Load(t.texture));
            if (!tex) Log::Warning("material '", path(), "': no picture at '", t.texture, "' for ", n);
        }
        // The slot is set even when the texture is null, so its offset and scale survive a picture
        // that failed to load.
        props_.SetTexture(id, tex);
        props_.SetTextureOffset(id, t.offset);
        props_.SetTextureScale(id, t.scale);
    }
    keywords_ = {keywords.begin(), keywords.end()};
}

// Nothing is left to do, since Reflect already resolves names to kinds, ids and textures while
// loading.
void Material::OnLoaded() {}

}  // namespace engine
