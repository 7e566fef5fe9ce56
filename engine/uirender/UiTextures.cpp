#include "engine/uirender/UiTextures.h"

#include "engine/base/Log.h"
#include "engine/render/RenderTextureAsset.h"
#include "engine/render/Texture.h"
#include "engine/scene/Content.h"
#include "engine/ui/Sprites.h"

namespace engine::uirender {

std::unordered_map<std::string, UiTexture>& UiTextures::Table() {
    static std::unordered_map<std::string, UiTexture> table;
    return table;
}

const UiTexture& UiTextures::Find(const std::string& name, bool& added) {
    auto& table = Table();
    if (auto it = table.find(name); it != table.end()) {
        if (!it->second.found || it->second.texture.get()) return it->second;
        table.erase(it);  // its picture was unloaded: look again
    }
    UiTexture found;
    Object* asset = name.empty() ? nullptr : Assets::Load(name);
    Vec2 pixels{0};
    if (Sprite* sprite = Sprite::FromAsset(asset)) {
        found.texture = sprite->texture();
        if (sprite->texture()) sprite->texture()->wrapMode = TextureWrapMode::Clamp;
        found.uvRect = sprite->uvRect();
        pixels = {sprite->rect().z, sprite->rect().w};
    } else if (Texture* texture = TextureFromAsset(asset)) {
        found.texture = texture;
        // A picture shown whole: its edges must not pick up the opposite edge.
        if (dynamic_cast<Texture2D*>(texture)) texture->wrapMode = TextureWrapMode::Clamp;
        pixels = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    } else if (!name.empty()) {
        Log::Info("ui: no picture at '", name, "'; drawn plain");
    }
    found.found = found.texture.get() != nullptr;
    if (found.found && pixels.x > 0 && pixels.y > 0) {
        ui::Sprites::SetSize(name, pixels);
        added = true;
    }
    return table.emplace(name, found).first->second;
}

void UiTextures::Clear() {
    Table().clear();
}

}  // namespace engine::uirender
