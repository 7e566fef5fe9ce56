#pragma once
// NavMeshBridge: while enabled, joins the mesh between two points (in the object's frame) with
// an off-mesh link that agents path over like any other ground. Each end is snapped to the
// nearest mesh point within snapRadius; the default reaches the floor from ends placed at
// 0.81 m, the height of the bridge template. Enabling (instantiating) adds the link,
// disabling or destroying removes it. The ends should lie within one tile of each other.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class NavSurface;

class NavMeshBridge : public Component {
  public:
    Vec3 startPoint{0.f, 0.81f, -1.f};
    Vec3 endPoint{0.f, 0.81f, 1.f};
    float snapRadius = 1.f;
    bool bidirectional = true;
    int area = 0;

    // True while its link is in the mesh.
    bool isLinked() const { return linkId_ != 0; }

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    void OnSurfaceGone();

  private:
    NavSurface* surface_ = nullptr;  // owned by NavSystem
    int linkId_ = 0;
};

}  // namespace engine
