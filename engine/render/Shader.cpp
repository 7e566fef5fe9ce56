/*
 * Maps material property names to small integer ids and back, and shader kinds to their content
 * names and default draw queues. Names and ids share one table for the whole program, which grows
 * as new names are asked for and never shrinks. The built-in property names go through the same
 * table on the first call to ids(), so they get the same ids as a lookup by name.
 */
#include "engine/render/Shader.h"

#include <deque>
#include <unordered_map>

namespace engine {

namespace {
struct PropertyTable {
    // Always grown together: an id in the map is the index of its name in the deque. A deque keeps
    // references to its elements valid when it grows at the end, so a reference from IDToName
    // survives later registrations.
    std::unordered_map<std::string, int> ids;
    std::deque<std::string> names;
};
PropertyTable& T() {
    // Built on the first call, so other globals can ask for ids while they are being initialised.
    static PropertyTable t;
    return t;
}
constexpr std::pair<const char*, ShaderKind> kKinds[] = {
    {"Lit", ShaderKind::Lit},
    {"Unlit", ShaderKind::Unlit},
    {"Body", ShaderKind::Body},
    {"Face", ShaderKind::Face},
    {"Lens", ShaderKind::Lens},
    {"Sprite", ShaderKind::Sprite},
    {"Particle", ShaderKind::Particle},
    {"Sky", ShaderKind::Sky},
    {"Solid", ShaderKind::Solid},
    {"OutlineMask", ShaderKind::OutlineMask},
    {"OutlineMaskCutout", ShaderKind::OutlineMaskCutout},
    {"OutlineBlurH", ShaderKind::OutlineBlurH},
    {"OutlineBlurV", ShaderKind::OutlineBlurV},
};
}  // namespace

int Shader::PropertyToID(std::string_view name) {
    PropertyTable& t = T();
    std::string key(name);
    auto it = t.ids.find(key);
    if (it != t.ids.end()) return it->second;
    // Taken before the push, so the id is the new name's index: 0 for the first name, 1 for the
    // second.
    int id = static_cast<int>(t.names.size());
    t.names.push_back(key);
    t.ids.emplace(std::move(key), id);
    return id;
}

const std::string& Shader::IDToName(int id) {
    static const std::string none;
    PropertyTable& t = T();
    return id >= 0 && id < static_cast<int>(t.names.size()) ? t.names[static_cast<size_t>(id)] : none;
}

bool Shader::KindFromName(std::string_view name, ShaderKind& out) {
    // Exact, case-sensitive match; on failure `out` keeps its old value.
    for (auto& [n, k] : kKinds)
        if (name == n) {
            out = k;
            return true;
        }
    return false;
}

const char* Shader::KindName(ShaderKind kind) {
    for (auto& [n, k] : kKinds)
        if (k == kind) return n;
    return "Lit";
}

int Shader::DefaultQueue(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Face:
        case ShaderKind::Lens:
        case ShaderKind::Sprite:
        case ShaderKind::Particle:
        case ShaderKind::OutlineBlurH:
        case ShaderKind::OutlineBlurV:
            return 3000;
        case ShaderKind::Sky:
            return 1000;
        // A kind not listed above lands here, so a new blended kind needs its own case.
        default:
            return 2000;
    }
}

const Shader::Ids& Shader::ids() {
    // Filled by position: the names must follow the field order of Ids. Every field is an int, so
    // a swapped pair would still compile.
    static const Ids ids{
        PropertyToID("_Color"),         PropertyToID("_BaseColor"),    PropertyToID("_MainTex"),
        PropertyToID("_BaseMap"),       PropertyToID("_CutOffHeight"), PropertyToID("_CutOffColor"),
        PropertyToID("_Transparent"),   PropertyToID("_Strength"),     PropertyToID("_BackColor"),
        PropertyToID("_Transparency"),  PropertyToID("_Blood"),        PropertyToID("_SkyColor"),
        PropertyToID("_HorizonColor"),  PropertyToID("_GroundColor"),  PropertyToID("_MaskTex"),
        PropertyToID("_EmissionColor"), PropertyToID("_Width"),        PropertyToID("_Intensity"),
        PropertyToID("_Samples"),       PropertyToID("_Cutoff"),       PropertyToID("_ColorMask"),
        PropertyToID("_MaskChannel")};
    return ids;
}

}  // namespace engine
