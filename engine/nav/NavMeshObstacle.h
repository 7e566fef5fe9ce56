#pragma once
// NavMeshObstacle: something agents keep clear of. By default it is an avoidance obstacle:
// agents whose obstacle avoidance is on steer round it (others walk through it). With carve on
// it cuts a hole in the mesh once it has stood still for carveTimeToStationary seconds, so
// paths go round it; while it moves it is avoided instead, and switching carve off (or
// disabling it) removes the hole. An obstacle on an object that has an enabled agent is
// ignored: an agent does not avoid itself.
#include <DetourTileCache.h>

#include <limits>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class NavSurface;

class NavMeshObstacle : public Component {
  public:
    enum class Shape { Capsule = 0, Box = 1 };

    Shape shape = Shape::Capsule;
    Vec3 center{0.f, 1.f, 0.f};          // in the object's frame
    float radius = 0.5f;                 // capsule
    float height = 2.f;                  // capsule
    Vec3 size{1.f};                      // box, full size in the object's frame
    float carveMoveThreshold = 0.1f;     // metres it may drift while counted as still
    float carveTimeToStationary = 0.5f;  // seconds still before it cuts

    bool carving() const { return carving_; }
    void setCarving(bool on) { carving_ = on; }
    // True while its hole is in the mesh.
    bool isCarved() const { return carveRef_ != 0; }

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    // ---- for the navigation module ----
    void Attach(NavSurface& surface);
    void NavSync(NavSurface& surface, float dt);
    void OnSurfaceGone();
    // The crowd slot of its avoidance stand-in (-1 when it has none) and the scaled time its
    // footprint last moved (lowest float before it ever moved).
    int standInIndex() const { return avoidIndex_; }
    float lastMovedAt() const { return lastMovedAt_; }

  private:
    void Release();
    void RemoveCarve();
    void RemoveAvoidance();
    // Footprint in world space: bottom centre, radius and height for the crowd.
    void Footprint(Vec3& bottom, float& footRadius, float& footHeight) const;

    bool carving_ = false;
    NavSurface* surface_ = nullptr;  // owned by NavSystem
    int avoidIndex_ = -1;            // crowd slot of its avoidance stand-in
    dtObstacleRef carveRef_ = 0;
    Vec3 stillAt_{0.f};  // where it has been standing
    float stillFor_ = 0;
    bool started_ = false;
    Vec3 lastBottom_{0.f};
    float lastMovedAt_ = std::numeric_limits<float>::lowest();
};

}  // namespace engine
