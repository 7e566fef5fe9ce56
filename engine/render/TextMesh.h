#pragma once
// Text in the world: a line (or lines) of a simple built-in font drawn as flat quads in the
// object's x-y plane, facing -z, centred on the object. Pair it with a Billboard to face the camera.
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class TextMesh : public Renderer {
  public:
    TextMesh();
    const std::string& text() const { return text_; }
    void setText(std::string text);
    Color color = Color::White();
    float characterSize = 0.25f;  // height of a line in world units

    Aabb localBounds() const override;
    void PrepareFrame() override;
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) override;
    void Reflect(Reflector& r) override;

  private:
    void Rebuild();
    std::string text_;
    Mesh mesh_;
    std::string built_;
    float builtSize_ = -1;
};

}  // namespace engine
