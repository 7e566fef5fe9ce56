/*
 * Looks up the object's MeshFilter on each call and submits its shared mesh, so drawing makes no
 * private copy and a missing filter draws nothing.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"

namespace engine {

Aabb MeshRenderer::localBounds() const {
    MeshFilter* f = GetComponent<MeshFilter>();
    return f && f->sharedMesh() ? f->sharedMesh()->bounds() : Aabb{};
}

void MeshRenderer::CollectDraws(const Camera& camera, std::vector<DrawItem>& out) {
    MeshFilter* f = GetComponent<MeshFilter>();
    if (!f) return;
    AddMeshDraws(f->sharedMesh(), transform()->localToWorldMatrix(), camera, out);
}

}  // namespace engine
