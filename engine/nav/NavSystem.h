#pragma once
// NavSystem: the navigation module. It bakes each level scene's mesh when the scene is built
// (before its objects wake), drops it when the scene unloads, steps every surface once a frame
// in FramePhase::Navigation on scaled time, and hands components the surface they belong to:
// their own scene's, or the active scene's for objects whose scene has none (kept objects).
#include <memory>
#include <utility>
#include <vector>

#include "engine/nav/NavSurface.h"

namespace engine {

class GameObject;
class NavMeshAgent;
class NavMeshObstacle;
class Scene;

class NavSystem {
  public:
    static NavSystem& Get();

    // Bakes (or re-bakes) the scene's mesh from its NavMeshSource components and its
    // NavMeshSettings. Broken or missing geometry leaves the scene without a mesh (logged).
    // Answers the new surface or null.
    NavSurface* Bake(Scene& scene);
    void Remove(const Scene* scene);

    NavSurface* SurfaceOf(const Scene* scene) const;
    NavSurface* SurfaceFor(const GameObject* object) const;
    const std::vector<std::pair<const Scene*, std::unique_ptr<NavSurface>>>& surfaces() const {
        return surfaces_;
    }

    // Agents enabled where no mesh is yet wait here; each bake and each frame tries them again.
    void Park(NavMeshAgent* agent);
    void Unpark(NavMeshAgent* agent);
    void Park(NavMeshObstacle* obstacle);
    void Unpark(NavMeshObstacle* obstacle);

    void Step();

  private:
    NavSystem();
    void EnsureUnloadListener();
    void Clear();
    void HomeParked();

    std::vector<std::pair<const Scene*, std::unique_ptr<NavSurface>>> surfaces_;
    std::vector<NavMeshAgent*> parked_;
    std::vector<NavMeshObstacle*> parkedObstacles_;
    bool listening_ = false;  // scene listeners are cleared by World::Reset
};

}  // namespace engine
