/*
 * Looks up values in the per-type maps. The Find methods return null for an unset id, and the Get
 * methods build on them to return a default instead.
 */
#include "engine/render/MaterialProperties.h"

#include "engine/render/Texture.h"

namespace engine {

namespace {
// Uses find rather than operator[], which would insert an entry and make Has report a property
// nobody set. The pointer refers into the map: it survives later insertions but not Clear.
template <class M>
auto Find(const M& m, int id) -> const typename M::mapped_type* {
    auto it = m.find(id);
    return it == m.end() ? nullptr : &it->second;
}
}  // namespace

const Color* MaterialProperties::FindColor(int id) const {
    return Find(colors_, id);
}
const float* MaterialProperties::FindFloat(int id) const {
    return Find(floats_, id);
}
const Vec4* MaterialProperties::FindVector(int id) const {
    return Find(vectors_, id);
}
const TextureSlot* MaterialProperties::FindTexture(int id) const {
    return Find(textures_, id);
}
const std::vector<float>* MaterialProperties::FindFloatArray(int id) const {
    return Find(arrays_, id);
}

Color MaterialProperties::GetColor(int id) const {
    const Color* c = FindColor(id);
    return c ? *c : Color::White();
}
float MaterialProperties::GetFloat(int id) const {
    const float* f = FindFloat(id);
    return f ? *f : 0.f;
}
Vec4 MaterialProperties::GetVector(int id) const {
    const Vec4* v = FindVector(id);
    return v ? *v : Vec4(0);
}
Texture* MaterialProperties::GetTexture(int id) const {
    const TextureSlot* t = FindTexture(id);
    return t ? t->texture.get() : nullptr;
}
// True if the id is in at least one map, whatever its type; a texture slot with a null texture
// counts.
bool MaterialProperties::Has(int id) const {
    return colors_.count(id) || floats_.count(id) || vectors_.count(id) || textures_.count(id) ||
           arrays_.count(id);
}
bool MaterialProperties::empty() const {
    return colors_.empty() && floats_.empty() && vectors_.empty() && textures_.empty() && arrays_.empty();
}
void MaterialProperties::Clear() {
    colors_.clear();
    floats_.clear();
    vectors_.clear();
    textures_.clear();
    arrays_.clear();
}

}  // namespace engine
