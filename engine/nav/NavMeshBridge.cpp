/*
 * Snaps both ends to the mesh when enabled and, if both succeed, registers with the surface and
 * adds one link between the snapped points. A null surface_ marks a bridge that joined nothing,
 * which is how the disable path knows whether there is anything to undo.
 */
#include "engine/nav/NavMeshBridge.h"

#include "engine/base/Log.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/scene/Transform.h"

namespace engine {

void NavMeshBridge::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("startPoint", startPoint);
    r.Field("endPoint", endPoint);
    r.Field("snapRadius", snapRadius);
    r.Field("bidirectional", bidirectional);
    r.Field("area", area);
}

void NavMeshBridge::OnEnable() {
    NavSurface* surface = NavSystem::Get().SurfaceFor(gameObject());
    if (!surface) {
        Log::Warning(Describe(), ": no navigation mesh here; the bridge joins nothing");
        return;
    }
    const Vec3 a = transform()->TransformPoint(startPoint);
    const Vec3 b = transform()->TransformPoint(endPoint);
    Vec3 snappedA, snappedB;
    dtPolyRef refA = 0, refB = 0;
    float da = 0, db = 0;
    if (!surface->Nearest(a, snapRadius, kNavAllAreas, snappedA, refA, da) ||
        !surface->Nearest(b, snapRadius, kNavAllAreas, snappedB, refB, db)) {
        Log::Warning(Describe(), ": an end is farther than ", snapRadius,
                     " m from the mesh; the bridge joins nothing");
        return;
    }
    // Set only after both ends have snapped, so a failed enable leaves nothing for OnDisable to
    // remove.
    surface_ = surface;
    surface_->AddBridge(this);
    linkId_ = surface_->AddLink(snappedA, snappedB, snapRadius, bidirectional, area);
}

void NavMeshBridge::OnDisable() {
    if (surface_) {
        surface_->RemoveLink(linkId_);
        surface_->RemoveBridge(this);
    }
    surface_ = nullptr;
    linkId_ = 0;
}

// Drops the pointer and id without calling into the surface; a later OnDisable then skips its
// removal calls.
void NavMeshBridge::OnSurfaceGone() {
    surface_ = nullptr;
    linkId_ = 0;
}

}  // namespace engine
