/*
 * Builds a render texture from its content description, and finds the texture behind a content
 * asset.
 */
#include "engine/render/RenderTextureAsset.h"

namespace engine {

void RenderTextureAsset::Reflect(Reflector& r) {
    r.Field("width", width);
    r.Field("height", height);
    r.Field("depthBits", depthBits);
    r.Field("doubleBuffered", doubleBuffered);
}

// Needs the fields Reflect fills in. Loading again replaces the texture, leaving earlier pointers
// from texture() dangling.
void RenderTextureAsset::OnLoaded() {
    texture_ = std::make_unique<RenderTexture>(width, height, depthBits);
    texture_->setName(path());
    texture_->doubleBuffered = doubleBuffered;
}

Texture* TextureFromAsset(Object* asset) {
    if (auto* t = dynamic_cast<Texture*>(asset)) return t;
    if (auto* a = dynamic_cast<RenderTextureAsset*>(asset)) return a->texture();
    return nullptr;
}

}  // namespace engine
