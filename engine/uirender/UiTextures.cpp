/*
 * Resolves picture names through one table shared by the whole process, misses included, so a bad
 * name costs one load and one log line. Drawing and size queries both go through Find, which fills
 * the table; Put places a run-time texture there ahead of any load. A miss stays until Put, Remove
 * or Clear touches its name.
 */
#include "engine/uirender/UiTextures.h"

#include "engine/base/Log.h"
#include "engine/render/RenderTextureAsset.h"
#include "engine/render/Texture.h"
#include "engine/scene/Content.h"

namespace engine::uirender {

std::unordered_map<std::string, UiTexture>& UiTextures::Table() {
    static std::unordered_map<std::string, UiTexture> table;
    return table;
}

// The reference points into the table: adding other names leaves it valid, but Remove, Clear or a
// fresh lookup of an unloaded picture ends it.
const UiTexture& UiTextures::Find(const std::string& name) {
    auto& table = Table();
    if (auto it = table.find(name); it != table.end()) {
        // A remembered miss is returned as it is; only a hit whose texture has since gone is
        // loaded again.
        if (!it->second.found || it->second.texture.get()) return it->second;
        table.erase(it);  // its picture was unloaded: look again
    }
    UiTexture found;
    Object* asset = name.empty() ? nullptr : Assets::Load(name);
    Vec2& pixels = found.pixels;
    if (Sprite* sprite = Sprite::FromAsset(asset)) {
        found.texture = sprite->texture();
        if (sprite->texture()) sprite->texture()->wrapMode = TextureWrapMode::Clamp;
        // With uvRect {0.5, 0, 0.25, 0.5}, the renderer turns a full 0..1 quad into u 0.5..0.75
        // and v 0..0.5.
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
    // A sprite without a texture counts as a miss too, even though its pixel size was filled in.
    found.found = found.texture.get() != nullptr;
    return table.emplace(name, found).first->second;
}

bool UiTextures::Size(const std::string& name, Vec2& pixels) {
    const UiTexture& t = Find(name);
    // Written as !(x > 0) so that NaN is refused along with zero and negative sizes.
    if (!t.found || !(t.pixels.x > 0) || !(t.pixels.y > 0)) return false;
    pixels = t.pixels;
    return true;
}

// Replaces an earlier entry of that name; a null texture records a miss, which keeps Find from
// loading the name.
void UiTextures::Put(const std::string& name, Texture* texture) {
    UiTexture entry;
    entry.texture = texture;
    entry.found = texture != nullptr;
    if (texture) {
        texture->wrapMode = TextureWrapMode::Clamp;
        entry.pixels = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    }
    Table().insert_or_assign(name, entry);
}

void UiTextures::Remove(const std::string& name) {
    Table().erase(name);
}

void UiTextures::Clear() {
    Table().clear();
}

}  // namespace engine::uirender
