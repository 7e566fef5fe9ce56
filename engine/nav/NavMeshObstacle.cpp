#include "engine/nav/NavMeshObstacle.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <cstring>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void NavMeshObstacle::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("shape", shape);
    r.Field("center", center);
    r.Field("radius", radius);
    r.Field("height", height);
    r.Field("size", size);
    r.Field("carving", carving_);
    r.Field("carveMoveThreshold", carveMoveThreshold);
    r.Field("carveTimeToStationary", carveTimeToStationary);
}

void NavMeshObstacle::OnEnable() {
    started_ = false;
    if (NavSurface* s = NavSystem::Get().SurfaceFor(gameObject()))
        Attach(*s);
    else
        NavSystem::Get().Park(this);
}

void NavMeshObstacle::OnDisable() {
    NavSystem::Get().Unpark(this);
    Release();
}

void NavMeshObstacle::Attach(NavSurface& surface) {
    surface_ = &surface;
    surface.AddObstacle(this);
}

// The slot and hole belonged to that surface, so they are forgotten rather than removed. An
// obstacle that is still enabled is parked again, as in OnEnable without a surface.
void NavMeshObstacle::OnSurfaceGone() {
    surface_ = nullptr;
    avoidIndex_ = -1;
    carveRef_ = 0;
    if (isActiveAndEnabled()) NavSystem::Get().Park(this);
}

void NavMeshObstacle::Release() {
    RemoveCarve();
    RemoveAvoidance();
    if (surface_) surface_->RemoveObstacle(this);
    surface_ = nullptr;
}

void NavMeshObstacle::RemoveCarve() {
    if (surface_ && carveRef_) surface_->RemoveCarve(carveRef_);
    carveRef_ = 0;
}

void NavMeshObstacle::RemoveAvoidance() {
    if (surface_ && avoidIndex_ >= 0) surface_->crowd()->removeAgent(avoidIndex_);
    avoidIndex_ = -1;
}

// The absolute scale keeps radius and height positive under mirroring. A box becomes an upright
// circle using its longer horizontal half: size (2, 1, 4) at scale 1 gives radius 2, height 1 and
// a bottom 0.5 below the centre.
void NavMeshObstacle::Footprint(Vec3& bottom, float& footRadius, float& footHeight) const {
    const Transform* t = transform();
    const Vec3 scale = glm::abs(t->lossyScale());
    const Vec3 mid = t->TransformPoint(center);
    if (shape == Shape::Box) {
        const Vec3 half = size * scale * 0.5f;
        footRadius = std::max(half.x, half.z);
        footHeight = 2.f * half.y;
    } else {
        footRadius = radius * std::max(scale.x, scale.z);
        footHeight = height * scale.y;
    }
    bottom = mid - Vec3(0.f, footHeight * 0.5f, 0.f);
}

void NavMeshObstacle::NavSync(NavSurface& surface, float dt) {
    (void)surface;
    // An agent on the same object is what this obstacle stands for; it is not its own obstacle.
    if (const NavMeshAgent* own = GetComponent<NavMeshAgent>(); own && own->isActiveAndEnabled()) {
        RemoveCarve();
        RemoveAvoidance();
        return;
    }
    Vec3 bottom;
    float footRadius, footHeight;
    Footprint(bottom, footRadius, footHeight);
    if (!started_) {
        started_ = true;
        stillAt_ = bottom;
        // Placed where it stands: it counts as still from the start.
        stillFor_ = carveTimeToStationary;
        lastBottom_ = bottom;
    }
    // Drift is measured from the resting point, not from the previous step, so slow creep adds up:
    // at 0.03 m a step and a threshold of 0.1, the fourth step (0.12 m) restarts the timer and
    // removes the hole.
    if (glm::distance(bottom, stillAt_) > carveMoveThreshold) {
        stillAt_ = bottom;
        stillFor_ = 0;
        RemoveCarve();
    } else {
        stillFor_ += dt;
    }

    const bool wantCarve = carving_ && stillFor_ >= carveTimeToStationary;
    if (!carving_) RemoveCarve();
    if (wantCarve && !carveRef_) {
        RemoveAvoidance();
        if (shape == Shape::Box) {
            const Transform* t = transform();
            // Grown by the agent radius, as the bake erodes walls, so agent centres keep clear.
            const float grow = surface_->settings().agentRadius;
            const Vec3 half = size * glm::abs(t->lossyScale()) * 0.5f + Vec3(grow, 0.f, grow);
            const Vec3 fwd = t->forward();
            // Heading about the vertical axis: forward along +Z gives 0, along +X a quarter turn.
            const float yaw = std::atan2(fwd.x, fwd.z);
            carveRef_ = surface_->AddCarveBox(t->TransformPoint(center), half, yaw);
        } else {
            carveRef_ =
                surface_->AddCarveCylinder(bottom, footRadius + surface_->settings().agentRadius, footHeight);
        }
    }
    if (carveRef_) return;

    // Avoidance stand-in: a crowd member that never moves by itself and sees no one, placed
    // where the obstacle is, with its velocity, so agents with avoidance steer round it.
    dtCrowd* crowd = surface_->crowd();
    if (avoidIndex_ < 0) {
        dtCrowdAgentParams p;
        std::memset(&p, 0, sizeof p);
        p.radius = footRadius;
        p.height = footHeight;
        p.maxSpeed = 0;
        p.maxAcceleration = 0;
        p.userData = this;
        avoidIndex_ = crowd->addAgent(&bottom.x, &p);
        lastBottom_ = bottom;
        if (avoidIndex_ < 0) return;
    }
    dtCrowdAgent* ag = crowd->getEditableAgent(avoidIndex_);
    if (bottom != lastBottom_ || ag->params.radius != footRadius) {
        const float ext[3] = {footRadius + 1.f, footHeight, footRadius + 1.f};
        dtPolyRef ref = 0;
        float nearest[3];
        surface_->query()->findNearestPoly(&bottom.x, ext, crowd->getFilter(0), &ref, nearest);
        // The corridor must start on the polygon under the new position. With no polygon in reach,
        // the corridor stays as it was and only the position follows the obstacle.
        if (ref) ag->corridor.reset(ref, nearest);
        dtVcopy(ag->npos, ref ? nearest : &bottom.x);
        ag->params.radius = footRadius;
        ag->params.height = footHeight;
    }
    if (glm::distance(bottom, lastBottom_) > 1e-3f) lastMovedAt_ = Time::time();
    const Vec3 vel = dt > 0 ? (bottom - lastBottom_) / dt : Vec3(0.f);
    ag->vel[0] = vel.x;
    ag->vel[1] = 0;
    ag->vel[2] = vel.z;
    lastBottom_ = bottom;
}

}  // namespace engine
