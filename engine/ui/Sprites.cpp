#include "engine/ui/Sprites.h"

#include <unordered_map>

namespace engine::ui {
namespace {
std::unordered_map<std::string, Vec2>& Table() {
    static std::unordered_map<std::string, Vec2> table;
    return table;
}
}  // namespace

void Sprites::SetSize(const std::string& name, const Vec2& pixels) {
    Table()[name] = pixels;
}
bool Sprites::Size(const std::string& name, Vec2& pixels) {
    auto it = Table().find(name);
    if (it == Table().end()) return false;
    pixels = it->second;
    return true;
}
void Sprites::Clear() {
    Table().clear();
}

}  // namespace engine::ui
