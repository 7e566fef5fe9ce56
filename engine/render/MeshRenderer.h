#pragma once
// Draws the mesh of the object's MeshFilter with the renderer's materials.
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
  public:
    Aabb localBounds() const override;
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) override;
};

}  // namespace engine
