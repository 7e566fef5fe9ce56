#pragma once
// Draws a sprite on a quad in the object's x-y plane (facing -z), tinted by a colour.
//
// Content: "sprite": a picture or sprite content path, "color": [r, g, b, a], "flipX", "flipY".
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
  public:
    SpriteRenderer();
    Sprite* sprite() const { return sprite_.get(); }
    void setSprite(Sprite* s);
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    Aabb localBounds() const override;
    void PrepareFrame() override;
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) override;
    void Reflect(Reflector& r) override;

  private:
    void Rebuild();
    Ref<Sprite> sprite_;
    Mesh quad_;
    bool builtFlipX_ = false, builtFlipY_ = false;
    const Sprite* builtFor_ = nullptr;
};

// Turns its object to face the main camera every frame (labels, flat effects).
class Billboard : public Component {
  public:
    bool keepUpright = false;  // turn about y only
    void LateUpdate() override;
    void Reflect(Reflector& r) override;
};

}  // namespace engine
