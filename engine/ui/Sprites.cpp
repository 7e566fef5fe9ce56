/*
 * Keeps one program-wide table from sprite name to pixel size: a lookup tries the table first,
 * then the loader, and stores what the loader finds.
 */
#include "engine/ui/Sprites.h"

#include <unordered_map>

namespace engine::ui {
namespace {
std::unordered_map<std::string, Vec2>& Table() {
    static std::unordered_map<std::string, Vec2> table;
    return table;
}
std::function<bool(const std::string&, Vec2&)>& Loader() {
    static std::function<bool(const std::string&, Vec2&)> loader;
    return loader;
}
}  // namespace

void Sprites::SetSize(const std::string& name, const Vec2& pixels) {
    Table()[name] = pixels;
}
bool Sprites::Size(const std::string& name, Vec2& pixels) {
    auto it = Table().find(name);
    if (it != Table().end()) {
        pixels = it->second;
        return true;
    }
    // A failed answer is not stored, so the loader is asked again at the next lookup.
    if (name.empty() || !Loader() || !Loader()(name, pixels)) return false;
    Table()[name] = pixels;
    return true;
}
void Sprites::SetLoader(std::function<bool(const std::string& name, Vec2& pixels)> loader) {
    Loader() = std::move(loader);
}
void Sprites::Clear() {
    // The loader stays set, so cleared sizes can be fetched again.
    Table().clear();
}

}  // namespace engine::ui
