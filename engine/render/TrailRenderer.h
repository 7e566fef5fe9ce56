#pragma once
// A ribbon behind a moving object: points dropped as it moves, each fading out after `time`
// seconds, drawn as a strip facing the camera whose width and colour run from start to end.
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
  public:
    TrailRenderer();
    float time = 0.5f;
    float startWidth = 0.2f;
    float endWidth = 0.f;
    Color startColor = Color::White();
    Color endColor = Color::Clear();
    float minVertexDistance = 0.1f;
    bool emitting = true;

    void Clear();
    int positionCount() const { return static_cast<int>(points_.size()); }

    void OnEnable() override;
    void LateUpdate() override;
    Aabb bounds() const override;
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) override;
    void Reflect(Reflector& r) override;

  private:
    struct Point {
        Vec3 position;
        float born;
    };
    std::vector<Point> points_;  // oldest first
    Mesh mesh_;
};

}  // namespace engine
