/*
 * Draws a sprite as one quad whose corners come from the sprite's size, pivot and uv rectangle,
 * and turns billboards towards the main camera. The quad is rebuilt when the sprite or a flip
 * changes, while texture and colour go through the property block every frame. PrepareFrame
 * therefore has to run before CollectDraws.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
    quad_.setName("Sprite quad");
    materials_.emplace_back(Material::DefaultSprite());
}

void SpriteRenderer::setSprite(Sprite* s) {
    sprite_ = s;
    Rebuild();
}

void SpriteRenderer::Rebuild() {
    Sprite* s = sprite_.get();
    // Remembers what the quad was made from; PrepareFrame compares against these.
    builtFor_ = s;
    builtFlipX_ = flipX;
    builtFlipY_ = flipY;
    Vec2 size = s ? s->size() : Vec2(0);
    Vec2 pivot = s ? s->pivot() : Vec2(0.5f);
    Vec4 uv = s ? s->uvRect() : Vec4(0, 0, 1, 1);
    // The pivot lands on the object's origin: size (2, 1) with pivot (0.5, 0) spans x -1..1 and y
    // 0..1.
    float x0 = -pivot.x * size.x, x1 = x0 + size.x, y0 = -pivot.y * size.y, y1 = y0 + size.y;
    float u0 = uv.x, u1 = uv.x + uv.z, v0 = uv.y, v1 = uv.y + uv.w;
    // Flipping swaps texture coordinates only, so corners, bounds and winding stay the same.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    quad_.SetVertices({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
    quad_.SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    quad_.SetUVs({{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
    quad_.SetTriangles({0, 3, 2, 0, 2, 1});
}

Aabb SpriteRenderer::localBounds() const {
    return quad_.bounds();
}

void SpriteRenderer::PrepareFrame() {
    if (builtFor_ != sprite_.get() || builtFlipX_ != flipX || builtFlipY_ != flipY) Rebuild();
    const auto& ids = Shader::ids();
    // Written to the block, not the material, so renderers can share the default sprite material
    // with different pictures and tints.
    block_.SetTexture(ids.mainTex, sprite_ ? static_cast<Texture*>(sprite_->texture()) : nullptr);
    block_.SetColor(ids.color, color);
    hasBlock_ = true;
}

void SpriteRenderer::CollectDraws(const Camera& camera, std::vector<DrawItem>& out) {
    if (!sprite_) return;
    AddMeshDraws(&quad_, transform()->localToWorldMatrix(), camera, out);
}

void SpriteRenderer::Reflect(Reflector& r) {
    Renderer::Reflect(r);
    std::string path;
    if (!r.loading() && sprite_)
        if (const std::string* p = Assets::PathOf(sprite_->texture())) path = *p;
    // Content without a "sprite" entry keeps the current sprite, while an empty path clears it.
    bool present = r.loading() && r.Has("sprite");
    r.Field("sprite", path);
    r.Field("color", color);
    r.Field("flipX", flipX);
    r.Field("flipY", flipY);
    if (!present) return;
    Sprite* s = path.empty() ? nullptr : Sprite::FromAsset(Assets::Load(path));
    if (!path.empty() && !s) r.AddError("sprite", "no picture at '" + path + "'");
    // Comes after the flips are read, so the rebuild uses the loaded values.
    setSprite(s);
}

void Billboard::LateUpdate() {
    Camera* cam = Camera::main();
    if (!cam) return;
    // Copies the camera's rotation rather than aiming at its position, so billboards lie parallel
    // to the view plane.
    Quat q = cam->transform()->rotation();
    if (keepUpright) {
        Vec3 f = cam->transform()->forward();
        f.y = 0;
        // Looking straight up or down leaves no horizontal direction to turn to, so the last
        // rotation stays.
        if (glm::length(f) < 1e-5f) return;
        q = math::LookRotation(f);
    }
    transform()->setRotation(q);
}

void Billboard::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("keepUpright", keepUpright);
}

}  // namespace engine
