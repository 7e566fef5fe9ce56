/*
 * Keeps one process-wide table of 32 layer names and a tag list, and answers lookups from it by
 * linear search. Load lays the content file over the names already there, and SetName replaces
 * one. Both raise a version counter, and the cached lookups compare it with their own copy to
 * decide whether to search again.
 */
#include "engine/scene/Layers.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/scene/Content.h"

namespace engine {
namespace {
struct Table {
    std::array<std::string, 32> names;
    std::vector<std::string> tags{"Untagged", "MainCamera", "Player", "EditorOnly", "Respawn", "Finish"};
    Table() {
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
    }
};
Table& T() {
    static Table t;
    return t;
}
// Starts at 1 while the cached lookups start at ~0u, so their first get() searches the table.
uint32_t g_version = 1;
}  // namespace

uint32_t Layers::version() {
    return g_version;
}

NamedLayerMask::NamedLayerMask(std::initializer_list<std::string_view> names) : names_(names) {}

int NamedLayerMask::get() const {
    if (version_ != g_version) {
        mask_ = 0;
        // Unknown names add no bit. With the default names, {"Water", "UI"} gives 1 << 4 | 1 << 5
        // = 48.
        for (std::string_view n : names_)
            if (int l = Layers::NameToLayer(n); l >= 0) mask_ |= 1 << l;
        version_ = g_version;
    }
    return mask_;
}

int NamedLayer::get() const {
    if (version_ != g_version) {
        layer_ = Layers::NameToLayer(name_);
        version_ = g_version;
    }
    return layer_;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots are skipped, so an empty name gives -1 and not the number of a free slot. With
    // a duplicate name the lowest number wins.
    for (int i = 0; i < 32; ++i)
        if (!T().names[i].empty() && T().names[i] == name) return i;
    return -1;
}
const std::string& Layers::LayerToName(int layer) {
    static const std::string empty;
    return layer >= 0 && layer < 32 ? T().names[layer] : empty;
}
int Layers::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}
void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= 32) return;
    T().names[layer] = std::move(name);
    ++g_version;
}
const std::vector<std::string>& Layers::Tags() {
    return T().tags;
}
bool Layers::IsTag(std::string_view tag) {
    for (auto& t : T().tags)
        if (t == tag) return true;
    return false;
}

void Layers::Load() {
    ++g_version;
    std::string error;
    if (!Content::Locate("layers")) return;
    auto j = Content::ReadJson("layers", error);
    if (!j || !j->is_object()) {
        Log::Error("layers: ", error.empty() ? "expected an object" : error);
        return;
    }
    if (auto it = j->find("layers"); it != j->end() && it->is_object()) {
        for (auto e = it->begin(); e != it->end(); ++e) {
            // std::stoi throws on a key that is no number or too large; n then stays -1 and the
            // range check below rejects the entry.
            int n = -1;
            try {
                n = std::stoi(e.key());
            } catch (...) {
            }
            if (n < 0 || n > 31 || !e->is_string()) {
                Log::Error("layers: bad layer entry '", e.key(), "'");
                continue;
            }
            T().names[n] = e->get<std::string>();
        }
    }
    // Tags are added to those already in the table, so a listed "Player" is not stored twice.
    if (auto it = j->find("tags"); it != j->end() && it->is_array()) {
        for (auto& t : *it)
            if (t.is_string() && !IsTag(t.get<std::string>())) T().tags.push_back(t.get<std::string>());
    }
}

}  // namespace engine
