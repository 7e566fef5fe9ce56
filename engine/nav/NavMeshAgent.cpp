#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourPathQueue.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/nav/NavMeshObstacle.h"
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

// Giving way. Someone counts as coming while faster than this (m/s), or, for an obstacle, for
// this long after it last moved (pressed against an agent it cannot move at all).
constexpr float kComingSpeed = 0.3f;
constexpr float kStillMovingSeconds = 1.f;
// Closer than the two radii and this is up against the agent; on its way this many seconds
// ahead is toward it.
constexpr float kPressMargin = 0.25f;
constexpr float kLookAheadSeconds = 1.f;
// The point stepped to keeps the two radii and this from the comer's line of travel.
constexpr float kClearMargin = 0.2f;
// A step aside ends at the latest after this long, cleared or not.
constexpr float kGiveWayMaxSeconds = 4.f;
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
    r.Field("giveWay", giveWay_);
    r.Field("giveWaySpeed", giveWaySpeed_);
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
    if (stopped && givingWay_) StopGivingWay(false);
}
void NavMeshAgent::setGiveWay(bool on) {
    if (giveWay_ == on) return;
    giveWay_ = on;
    if (!on && givingWay_) StopGivingWay(true);
}
void NavMeshAgent::setGiveWaySpeed(float v) {
    giveWaySpeed_ = std::max(0.f, v);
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
    hasPath_ = pathPending_ = held_ = givingWay_ = false;
}

void NavMeshAgent::OnSurfaceGone() {
    surface_ = nullptr;
    index_ = -1;
    hasPath_ = pathPending_ = held_ = givingWay_ = false;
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
    givingWay_ = false;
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
    const float pace = isStopped_ || held_ ? 0.f : givingWay_ ? giveWaySpeed_ : speed_;
    const dtCrowdAgentParams p = MakeParams(radius_, height_, pace, acceleration_, obstacleAvoidance_, this);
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
    // A destination of its own ends a step aside; the path to it is searched afresh.
    if (givingWay_) {
        givingWay_ = false;
        paramsDirty_ = true;
        destination_ = snapped;
        destinationRef_ = ref;
        hasPath_ = true;
        pathPending_ = true;
        return true;
    }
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
    if (givingWay_) {
        givingWay_ = false;
        paramsDirty_ = true;
    }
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
    if (giveWay_ && index_ >= 0) UpdateGiveWay(surface);
}

// ---- giving way ----

bool NavMeshAgent::Standing(const dtCrowdAgent& self) const {
    if (isStopped_ || pathPending_) return false;
    if (hasPath_ && !held_ && speed_ > 0.01f) return false;
    return dtVlenSqr(self.vel) < kComingSpeed * kComingSpeed;
}

bool NavMeshAgent::InTheWay(NavSurface& surface, const dtCrowdAgent& self, int slot, Vec2& travel) const {
    if (slot < 0 || slot == index_) return false;
    const dtCrowdAgent* other = surface.crowd()->getAgent(slot);
    if (!other || !other->active || other->state == DT_CROWDAGENT_STATE_INVALID) return false;
    // Another storey.
    if (std::fabs(other->npos[1] - self.npos[1]) > std::max(height_, other->params.height)) return false;
    const Vec2 rel(self.npos[0] - other->npos[0], self.npos[2] - other->npos[2]);
    const float d = glm::length(rel);
    const Vec2 v(other->vel[0], other->vel[2]);
    const float speed = glm::length(v);
    const bool moving = speed > kComingSpeed;
    const float reach = radius_ + other->params.radius;
    // Too far to be up against it or to reach it within the look ahead.
    if (d >= reach + kPressMargin && (!moving || d > speed * kLookAheadSeconds + reach)) return false;
    bool onTheMove = moving;
    if (const NavMeshObstacle* standIn = surface.StandInAt(slot)) {
        onTheMove = moving || Time::time() - standIn->lastMovedAt() < kStillMovingSeconds;
    } else if (const auto* agent = static_cast<const NavMeshAgent*>(other->params.userData)) {
        // One stepping aside itself does not send others aside.
        onTheMove = moving && !agent->givingWay_;
    }
    if (!onTheMove) return false;
    if (d < reach + kPressMargin) {
        // Up against it, unless already going away.
        if (moving && glm::dot(v, rel) < 0) return false;
        travel = moving ? v / speed : d > 1e-4f ? rel / d : Vec2(0, 1);
        return true;
    }
    if (!moving) return false;
    const Vec2 u = v / speed;
    const float along = glm::dot(rel, u);
    if (along <= 0 || along > speed * kLookAheadSeconds + reach) return false;
    if (std::fabs(u.x * rel.y - u.y * rel.x) >= reach) return false;
    travel = u;
    return true;
}

bool NavMeshAgent::StepAsidePoint(NavSurface& surface, const dtCrowdAgent& self, const dtCrowdAgent& other,
                                  const Vec2& travel, Vec3& point) {
    const Vec2 at(self.npos[0], self.npos[2]);
    const Vec2 from(other.npos[0], other.npos[2]);
    const float need = radius_ + other.params.radius + kClearMargin;
    auto lateral = [&](const Vec2& p) { return travel.x * (p.y - from.y) - travel.y * (p.x - from.x); };
    const float side = lateral(at);
    const dtQueryFilter* filter = surface.crowd()->getFilter(0);
    const dtPolyRef start = self.corridor.getFirstPoly();
    float bestScore = math::kInfinity;
    bool found = false;
    Vec2 best(0.f);
    // Fallback when no point clears the way: the one that gets furthest off it.
    float widest = std::fabs(side) + 0.3f;
    Vec2 wide(0.f);
    bool anyWide = false;
    static constexpr float kAngles[] = {90, -90, 70, -70, 50, -50, 30, -30, 15, -15, 0};
    static constexpr float kDistances[] = {1.f, 1.5f, 2.f, 2.5f, 3.f, 3.5f};
    for (float distance : kDistances) {
        for (float degrees : kAngles) {
            const float a = degrees * math::kDeg2Rad;
            const Vec2 dir(travel.x * std::cos(a) - travel.y * std::sin(a),
                           travel.x * std::sin(a) + travel.y * std::cos(a));
            const Vec2 aim = at + dir * distance;
            const float target[3] = {aim.x, self.npos[1], aim.y};
            float t = 0, normal[3];
            dtPolyRef visited[32];
            int nvisited = 0;
            if (dtStatusFailed(surface.query()->raycast(start, self.npos, target, filter, &t, normal, visited,
                                                        &nvisited, 32)))
                continue;
            // Stopped by the mesh's edge: a little short of it.
            const float reached = t < 1.f ? std::max(0.f, t * distance - 0.1f) : distance;
            if (reached < 0.3f) continue;
            const Vec2 end = at + dir * reached;
            if (glm::dot(end - from, travel) < 0) continue;  // never back past the comer
            const float off = lateral(end);
            if (std::fabs(off) >= need) {
                // Crossing in front of the comer to its other side costs extra.
                const bool crosses = std::fabs(side) > 0.1f && off * side < 0;
                const float score = reached + (crosses ? 1.f : 0.f);
                if (score < bestScore) {
                    bestScore = score;
                    best = end;
                    found = true;
                }
            } else if (std::fabs(off) > widest || (!anyWide && degrees == 0 && reached >= 1.f)) {
                widest = std::max(widest, std::fabs(off));
                wide = end;
                anyWide = true;
            }
        }
    }
    if (!found && !anyWide) return false;
    const Vec2 chosen = found ? best : wide;
    point = Vec3(chosen.x, self.npos[1], chosen.y);
    return true;
}

void NavMeshAgent::UpdateGiveWay(NavSurface& surface) {
    const dtCrowdAgent* self = crowdAgent();
    if (!self || self->state != DT_CROWDAGENT_STATE_WALKING) return;
    Vec2 travel;
    if (givingWay_) {
        const bool clear = !InTheWay(surface, *self, givingWayTo_, travel);
        const bool there = held_ || !hasPath_ || dtVlenSqr(self->vel) < 0.01f;
        if ((clear && there) || Time::time() - givingWaySince_ > kGiveWayMaxSeconds) StopGivingWay(true);
        return;
    }
    if (!Standing(*self)) return;
    dtCrowd* crowd = surface.crowd();
    for (int slot = 0; slot < crowd->getAgentCount(); ++slot) {
        if (!InTheWay(surface, *self, slot, travel)) continue;
        Vec3 point;
        if (!StepAsidePoint(surface, *self, *crowd->getAgent(slot), travel, point)) continue;
        Vec3 snapped;
        const dtPolyRef ref = surface.NearestInBox(point, Vec3(0.5f, 1.f, 0.5f), 0xffff, snapped);
        if (!ref) continue;
        savedHasPath_ = hasPath_;
        // Standing at its destination, or held short of one it has still to reach.
        savedStanding_ = !hasPath_ || held_ || remainingDistance() <= std::max(stoppingDistance_, radius_);
        savedDestination_ = destination_;
        givingWay_ = true;
        givingWayTo_ = slot;
        givingWaySince_ = Time::time();
        destination_ = snapped;
        destinationRef_ = ref;
        hasPath_ = true;
        ComputePath(surface);
        ApplyParams();
        return;
    }
}

// Ends a step aside. Resuming, an agent that stood stands where it is now, and one that had a
// destination still ahead walks on to it.
void NavMeshAgent::StopGivingWay(bool resume) {
    givingWay_ = false;
    givingWayTo_ = -1;
    paramsDirty_ = true;
    if (!resume) return;
    if (!savedHasPath_) {
        ResetPath();
        return;
    }
    if (savedStanding_) {
        if (const dtCrowdAgent* self = crowdAgent())
            destination_ = Vec3(self->npos[0], self->npos[1], self->npos[2]);
    } else {
        destination_ = savedDestination_;
    }
    if (surface_) {
        Vec3 snapped;
        destinationRef_ =
            surface_->NearestInBox(destination_, surface_->settings().destinationExtents, 0xffff, snapped);
        if (!destinationRef_) {
            ResetPath();
            return;
        }
        destination_ = snapped;
    }
    hasPath_ = true;
    pathPending_ = true;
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
