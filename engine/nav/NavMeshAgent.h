#pragma once
// NavMeshAgent: moves its object over the navigation mesh of its scene as a member of the
// level's crowd. Give it a destination and it walks there round walls and other agents,
// turning toward where it goes; it stops within stoppingDistance of the end. It moves and
// turns its transform unless updatePosition / updateRotation are off; moving the transform
// from outside puts the agent there (and keeps its destination).
//
// A new path is searched in the navigation step after SetDestination (pathPending until then,
// at most one frame). A destination on the same mesh polygon as the current one only moves the
// end of the current path, so chasing a moving target every frame costs nothing extra.
//
// With giveWay on, an agent that stands (no path, held at its end, or speed 0) makes room for
// whoever comes up against it or walks toward it (an avoidance obstacle that moves, such as
// the player's, or another agent on the move): it steps at giveWaySpeed to the nearest free
// point of the mesh off that one's way, waits there until the way is clear, and then stands
// again where it is (or goes on toward a destination it had not reached). A new
// destination, ResetPath, Warp or isStopped ends the step aside at once.
#include "engine/base/Math.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/scene/Component.h"

#include <DetourNavMesh.h>

struct dtCrowdAgent;

namespace engine {

class NavSurface;

class NavMeshAgent : public Component {
  public:
    // ---- settings ----
    float speed() const { return speed_; }
    void setSpeed(float v);
    float angularSpeed() const { return angularSpeed_; }  // degrees per second
    void setAngularSpeed(float v) { angularSpeed_ = v; }
    float acceleration() const { return acceleration_; }
    void setAcceleration(float v);
    float radius() const { return radius_; }
    void setRadius(float v);
    float height() const { return height_; }
    void setHeight(float v);
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float v) { stoppingDistance_ = v; }
    // Steers round other agents and avoidance obstacles (off: walks through them, and they
    // neither push nor slow it).
    bool obstacleAvoidance() const { return obstacleAvoidance_; }
    void setObstacleAvoidance(bool on);
    bool updatePosition() const { return updatePosition_; }
    void setUpdatePosition(bool on) { updatePosition_ = on; }
    bool updateRotation() const { return updateRotation_; }
    void setUpdateRotation(bool on) { updateRotation_ = on; }
    bool giveWay() const { return giveWay_; }
    void setGiveWay(bool on);
    float giveWaySpeed() const { return giveWaySpeed_; }
    void setGiveWaySpeed(float v);

    // ---- moving ----
    // False when the agent is not on a mesh or the point is not near one.
    bool SetDestination(const Vec3& target);
    // The destination on the mesh.
    Vec3 destination() const { return destination_; }
    void setDestination(const Vec3& target) { SetDestination(target); }
    bool isStopped() const { return isStopped_; }
    void setIsStopped(bool stopped);
    void ResetPath();
    // Puts the agent at a point near the mesh; drops its path. False when no mesh is near.
    bool Warp(const Vec3& position);

    // ---- state ----
    // Length left along the path's corners; infinity while a path is pending, 0 without one.
    float remainingDistance() const;
    bool hasPath() const { return hasPath_ && !pathPending_; }
    bool pathPending() const { return pathPending_; }
    NavMeshPathStatus pathStatus() const;
    Vec3 nextPosition() const;
    Vec3 velocity() const;
    Vec3 desiredVelocity() const;
    bool isOnNavMesh() const;
    // Stepping aside for someone (see giveWay).
    bool isGivingWay() const { return givingWay_; }
    NavSurface* surface() const { return surface_; }

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    // ---- for the navigation module ----
    void Attach(NavSurface& surface);
    void OnSurfaceGone();
    void NavPreStep(NavSurface& surface);
    void NavPostStep(NavSurface& surface, float dt);

  private:
    void Detach();
    bool Place(const Vec3& position);
    void ApplyParams();
    void ComputePath(NavSurface& surface);
    // The transform was written from outside: true when the agent could follow it without
    // leaving the crowd (no move at all, or a move along its own corridor).
    bool FollowOutsideMove(NavSurface& surface, const Vec3& position);
    void UpdateHold(const dtCrowdAgent& agent);
    const dtCrowdAgent* crowdAgent() const;
    // ---- giving way ----
    void UpdateGiveWay(NavSurface& surface);
    bool Standing(const dtCrowdAgent& self) const;
    // Whether the crowd member in `slot` is coming up against this agent or toward it, and
    // the way it goes.
    bool InTheWay(NavSurface& surface, const dtCrowdAgent& self, int slot, Vec2& travel) const;
    // The nearest reachable point of the mesh off the way of `other` going along `travel`.
    bool StepAsidePoint(NavSurface& surface, const dtCrowdAgent& self, const dtCrowdAgent& other,
                        const Vec2& travel, Vec3& point);
    void StopGivingWay(bool resume);

    float speed_ = 3.5f;
    float angularSpeed_ = 120.f;
    float acceleration_ = 8.f;
    float radius_ = 0.5f;
    float height_ = 2.f;
    float stoppingDistance_ = 0.f;
    bool obstacleAvoidance_ = true;
    bool updatePosition_ = true;
    bool updateRotation_ = true;
    bool giveWay_ = false;
    float giveWaySpeed_ = 2.5f;

    NavSurface* surface_ = nullptr;  // the surface it is a member of (owned by NavSystem)
    int index_ = -1;                 // crowd slot; -1 while off the mesh
    uint64_t writtenVersion_ = 0;    // transform version after our own last write
    bool paramsDirty_ = false;
    bool isStopped_ = false;
    bool hasPath_ = false;      // a destination was set and not reset
    bool pathPending_ = false;  // the path is searched in the next navigation step
    bool held_ = false;         // within stopping distance: speed held at 0, path kept
    float heldAt_ = 0;          // distance left when the hold began
    NavMeshPathStatus status_ = NavMeshPathStatus::Invalid;
    float plannedAt_ = 0;  // scaled time of the last path search
    Vec3 destination_{0.f};
    dtPolyRef destinationRef_ = 0;  // mesh polygon of the destination
    // Giving way: whom to (crowd slot), since when, and the path it had before.
    bool givingWay_ = false;
    int givingWayTo_ = -1;
    float givingWaySince_ = 0;
    bool savedHasPath_ = false;
    bool savedStanding_ = false;
    Vec3 savedDestination_{0.f};
};

}  // namespace engine
