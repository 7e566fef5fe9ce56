#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourPathQueue.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr float kPartialReplanSeconds = 1.f;
// Squared distances: a write this close to where the agent is moves nothing; a corridor that
// ends this close (across the ground) to a requested point has followed it.
constexpr float kSamePositionSq = 1e-8f;
constexpr float kFollowedSq = 1e-4f;
}  // namespace

void NavMeshAgent::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("speed", speed_);
    r.Field("angularSpeed", angularSpeed_);
    r.Field("acceleration", acceleration_);
    r.Field("radius", radius_);
    r.Field("height", height_);
    r.Field("stoppingDistance", stoppingDistance_);
    r.Field("obstacleAvoidance", obstacleAvoidance_);
    r.Field("updatePosition", updatePosition_);
    r.Field("updateRotation", updateRotation_);
}

void NavMeshAgent::setSpeed(float v) {
    speed_ = std::max(0.f, v);
    paramsDirty_ = true;
}
void NavMeshAgent::setAcceleration(float v) {
    acceleration_ = std::max(0.f, v);
    paramsDirty_ = true;
}
void NavMeshAgent::setRadius(float v) {
    radius_ = std::max(0.01f, v);
    paramsDirty_ = true;
}
void NavMeshAgent::setHeight(float v) {
    height_ = std::max(0.01f, v);
    paramsDirty_ = true;
}
void NavMeshAgent::setObstacleAvoidance(bool on) {
    obstacleAvoidance_ = on;
    paramsDirty_ = true;
}
void NavMeshAgent::setIsStopped(bool stopped) {
    isStopped_ = stopped;
    paramsDirty_ = true;
}

// ---- membership ----

void NavMeshAgent::OnEnable() {
    if (NavSurface* s = NavSystem::Get().SurfaceFor(gameObject()))
        Attach(*s);
    else
        NavSystem::Get().Park(this);
}

void NavMeshAgent::OnDisable() {
    NavSystem::Get().Unpark(this);
    Detach();
}

void NavMeshAgent::Attach(NavSurface& surface) {
    surface_ = &surface;
    surface.AddAgent(this);
    Place(transform()->position());
}

void NavMeshAgent::Detach() {
    if (surface_) {
        if (index_ >= 0) surface_->crowd()->removeAgent(index_);
        surface_->RemoveAgent(this);
    }
    surface_ = nullptr;
    index_ = -1;
    hasPath_ = pathPending_ = held_ = false;
}

void NavMeshAgent::OnSurfaceGone() {
    surface_ = nullptr;
    index_ = -1;
    hasPath_ = pathPending_ = held_ = false;
    status_ = NavMeshPathStatus::Invalid;
    if (isActiveAndEnabled()) NavSystem::Get().Park(this);
}

namespace {
dtCrowdAgentParams MakeParams(float radius, float height, float speed, float acceleration, bool avoidance,
                              void* user) {
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof p);
    p.radius = radius;
    p.height = height;
    p.maxAcceleration = acceleration;
    p.maxSpeed = speed;
    // Without avoidance the agent sees no neighbours at all: it neither steers round nor is
    // pushed by others. Those with avoidance still steer round it.
    p.collisionQueryRange = avoidance ? radius * 12.f : 0.f;
    p.pathOptimizationRange = radius * 30.f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (avoidance) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.separationWeight = 2.f;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = user;
    return p;
}
}  // namespace

// Puts the agent into the crowd at the mesh point nearest `position`; off the mesh it stays out.
bool NavMeshAgent::Place(const Vec3& position) {
    if (!surface_) return false;
    dtCrowd* crowd = surface_->crowd();
    if (index_ >= 0) crowd->removeAgent(index_);
    index_ = -1;
    const float reach = std::max(1.f, 2.f * radius_);
    const Vec3 extents(reach, std::max(1.f, 0.6f * height_), reach);
    Vec3 snapped;
    if (!surface_->NearestInBox(position, extents, 0xffff, snapped)) return false;
    const dtCrowdAgentParams p = MakeParams(radius_, height_, isStopped_ || held_ ? 0.f : speed_,
                                            acceleration_, obstacleAvoidance_, this);
    index_ = crowd->addAgent(&snapped.x, &p);
    if (index_ < 0) {
        Log::Warning(Describe(), ": the level's crowd is full (", surface_->settings().maxAgents,
                     " members)");
        return false;
    }
    paramsDirty_ = false;
    if (updatePosition_) transform()->setPosition(snapped);
    writtenVersion_ = transform()->version();
    return true;
}

void NavMeshAgent::ApplyParams() {
    paramsDirty_ = false;
    if (!surface_ || index_ < 0) return;
    const dtCrowdAgentParams p = MakeParams(radius_, height_, isStopped_ || held_ ? 0.f : speed_,
                                            acceleration_, obstacleAvoidance_, this);
    surface_->crowd()->updateAgentParameters(index_, &p);
}

const dtCrowdAgent* NavMeshAgent::crowdAgent() const {
    if (!surface_ || index_ < 0) return nullptr;
    const dtCrowdAgent* a = surface_->crowd()->getAgent(index_);
    return a && a->active && a->state != DT_CROWDAGENT_STATE_INVALID ? a : nullptr;
}

// ---- moving ----

bool NavMeshAgent::SetDestination(const Vec3& target) {
    const dtCrowdAgent* ag = crowdAgent();
    if (!ag) return false;
    Vec3 snapped;
    const dtPolyRef ref =
        surface_->NearestInBox(target, surface_->settings().destinationExtents, 0xffff, snapped);
    if (!ref) return false;
    // A partial path is searched again now and then, in case the way has opened (a bridge).
    const bool fresh =
        status_ == NavMeshPathStatus::Complete || Time::time() - plannedAt_ < kPartialReplanSeconds;
    const bool samePolygon = hasPath_ && !pathPending_ && ref == destinationRef_ && fresh &&
                             ag->targetState != DT_CROWDAGENT_TARGET_NONE &&
                             ag->targetState != DT_CROWDAGENT_TARGET_FAILED;
    destination_ = snapped;
    if (!samePolygon) {
        destinationRef_ = ref;
        hasPath_ = true;
        pathPending_ = true;
        return true;
    }
    // Same polygon: keep the path and move only its end.
    if (status_ != NavMeshPathStatus::Complete) return true;
    dtCrowdAgent* edit = surface_->crowd()->getEditableAgent(index_);
    dtVcopy(edit->targetPos, &snapped.x);
    if (edit->targetState == DT_CROWDAGENT_TARGET_VALID && edit->corridor.getLastPoly() == ref)
        edit->corridor.moveTargetPosition(&snapped.x, surface_->query(), surface_->crowd()->getFilter(0));
    return true;
}

void NavMeshAgent::ResetPath() {
    if (surface_ && index_ >= 0) surface_->crowd()->resetMoveTarget(index_);
    hasPath_ = pathPending_ = false;
    if (held_) {
        held_ = false;
        paramsDirty_ = true;
    }
}

bool NavMeshAgent::Warp(const Vec3& position) {
    if (!surface_) return false;
    hasPath_ = pathPending_ = held_ = false;
    return Place(position);
}

void NavMeshAgent::ComputePath(NavSurface& surface) {
    pathPending_ = false;
    dtCrowdAgent* ag = surface.crowd()->getEditableAgent(index_);
    if (ag->state == DT_CROWDAGENT_STATE_OFFMESH) {
        pathPending_ = true;  // crossing a link: plan once it lands
        return;
    }
    bool partial = false;
    Vec3 end;
    const dtQueryFilter* filter = surface.crowd()->getFilter(0);
    const int n =
        surface.FindPath(ag->corridor.getFirstPoly(), destinationRef_,
                         Vec3(ag->npos[0], ag->npos[1], ag->npos[2]), destination_, *filter, partial, end);
    if (n == 0) {
        surface.crowd()->resetMoveTarget(index_);
        status_ = NavMeshPathStatus::Invalid;
        hasPath_ = false;
        return;
    }
    // What the crowd does when its own path queue delivers, with a search that ran to the end.
    // A partial path is handed to the crowd as a whole path to the reachable end, so that the
    // crowd does not re-plan it with its own shorter searches.
    ag->corridor.setCorridor(&end.x, surface.pathBuffer(), n);
    ag->boundary.reset();
    ag->partial = false;
    ag->targetRef = surface.pathBuffer()[n - 1];
    dtVcopy(ag->targetPos, &end.x);
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    status_ = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    plannedAt_ = Time::time();
    if (held_) {
        held_ = false;
        paramsDirty_ = true;
    }
}

// Holds the agent (speed 0, path kept) once it is within stopping distance of the end; lets it
// go again when the end moves away.
void NavMeshAgent::UpdateHold(const dtCrowdAgent& ag) {
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return;
    // A partial path ends at the mesh edge nearest the target, where avoidance keeps the agent
    // about its radius off the wall: it stops there.
    const float stopAt =
        status_ == NavMeshPathStatus::Partial ? std::max(stoppingDistance_, radius_) : stoppingDistance_;
    const float threshold = std::max(stopAt, 0.01f);
    float left = 0;
    const float* from = ag.npos;
    for (int i = 0; i < ag.ncorners; ++i) {
        left += dtVdist(from, &ag.cornerVerts[3 * i]);
        from = &ag.cornerVerts[3 * i];
    }
    if (ag.ncorners == 0)
        left = dtVdist(ag.npos, ag.corridor.getTarget());
    else if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END))
        left = math::kInfinity;
    // Start holding early enough that braking at the agent's acceleration ends near the threshold.
    const float speedSq = dtVlenSqr(ag.vel);
    // Without a stopping distance the crowd's own arrival slows the agent onto the end.
    const float braking = stopAt > 0 && acceleration_ > 0 ? speedSq / (2.f * acceleration_) : 0.f;
    if (!held_ && left - braking <= threshold) {
        held_ = true;
        heldAt_ = left;
        paramsDirty_ = true;
    } else if (held_ && left > std::max(heldAt_, threshold) + 0.25f) {
        held_ = false;  // the end moved away
        paramsDirty_ = true;
    }
}

// ---- state ----

float NavMeshAgent::remainingDistance() const {
    if (pathPending_) return math::kInfinity;
    const dtCrowdAgent* ag = crowdAgent();
    if (!ag || !hasPath_) return 0.f;
    if (ag->targetState == DT_CROWDAGENT_TARGET_NONE || ag->targetState == DT_CROWDAGENT_TARGET_FAILED)
        return math::kInfinity;
    dtCrowdAgent* edit = surface_->crowd()->getEditableAgent(index_);
    return surface_->CorridorLength(edit->corridor, *surface_->crowd()->getFilter(0));
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    const dtCrowdAgent* ag = crowdAgent();
    if (ag && hasPath_ && !pathPending_ && ag->partial)
        return NavMeshPathStatus::Partial;  // re-planned by the crowd
    return status_;
}

Vec3 NavMeshAgent::nextPosition() const {
    if (const dtCrowdAgent* ag = crowdAgent()) return Vec3(ag->npos[0], ag->npos[1], ag->npos[2]);
    return transform()->position();
}

Vec3 NavMeshAgent::velocity() const {
    if (const dtCrowdAgent* ag = crowdAgent()) return Vec3(ag->vel[0], ag->vel[1], ag->vel[2]);
    return Vec3(0.f);
}

Vec3 NavMeshAgent::desiredVelocity() const {
    if (const dtCrowdAgent* ag = crowdAgent()) return Vec3(ag->dvel[0], ag->dvel[1], ag->dvel[2]);
    return Vec3(0.f);
}

bool NavMeshAgent::isOnNavMesh() const {
    return crowdAgent() != nullptr;
}

// ---- the navigation step ----

void NavMeshAgent::NavPreStep(NavSurface& surface) {
    if (index_ < 0) return;
    Transform* t = transform();
    if (updatePosition_ && t->version() != writtenVersion_ && FollowOutsideMove(surface, t->position()))
        writtenVersion_ = t->version();
    if (updatePosition_ && t->version() != writtenVersion_) {
        // Moved off its path from outside: continue from there toward the same destination.
        const bool hadPath = hasPath_;
        Place(t->position());
        if (hadPath && index_ >= 0) {
            hasPath_ = true;
            pathPending_ = true;
        }
        if (index_ < 0) return;
    }
    if (paramsDirty_) ApplyParams();
    if (pathPending_) ComputePath(surface);
}

bool NavMeshAgent::FollowOutsideMove(NavSurface& surface, const Vec3& position) {
    dtCrowdAgent* ag = surface.crowd()->getEditableAgent(index_);
    if (!ag || !ag->active || ag->state != DT_CROWDAGENT_STATE_WALKING) return false;
    // A rotation alone (or writing the same position back) changes nothing for the crowd.
    if (dtVdistSqr(ag->npos, &position.x) <= kSamePositionSq) return true;
    // A short move that stays on the corridor's polygons keeps the path and the crowd state.
    if (dtVdist2DSqr(ag->npos, &position.x) > radius_ * radius_) return false;
    if (!ag->corridor.movePosition(&position.x, surface.query(), surface.crowd()->getFilter(0))) return false;
    const float* at = ag->corridor.getPos();
    if (dtVdist2DSqr(at, &position.x) > kFollowedSq || std::fabs(at[1] - position.y) > 0.5f * height_)
        return false;  // the corridor could not follow: off its path
    dtVcopy(ag->npos, at);
    ag->boundary.reset();
    return true;
}

void NavMeshAgent::NavPostStep(NavSurface& surface, float dt) {
    const dtCrowdAgent* ag = crowdAgent();
    if (!ag || dt <= 0) return;
    (void)surface;
    if (hasPath_ && !pathPending_) UpdateHold(*ag);
    Transform* t = transform();
    const Vec3 position = updatePosition_ ? Vec3(ag->npos[0], ag->npos[1], ag->npos[2]) : t->position();
    Quat rotation = t->rotation();
    const Vec3 flat(ag->vel[0], 0.f, ag->vel[2]);
    if (updateRotation_ && glm::dot(flat, flat) > 0.01f)
        rotation = math::RotateTowards(rotation, math::LookRotation(flat), angularSpeed_ * dt);
    // One write for both, and none when the agent stands still.
    if (position != t->position() || rotation != t->rotation()) t->SetPositionAndRotation(position, rotation);
    writtenVersion_ = t->version();
}

}  // namespace engine
