/*
 * Looks the backend up on each call, so a mesh or texture that dies without one is simply ignored.
 */
#include "engine/render/gl/GpuResources.h"

#include "engine/render/GraphicsBackend.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void GpuResources::ForgetMesh(const Mesh* mesh) {
    if (GraphicsBackend* b = RenderSystem::backend()) b->ForgetMesh(mesh);
}
void GpuResources::ForgetTexture(const Texture* texture) {
    if (GraphicsBackend* b = RenderSystem::backend()) b->ForgetTexture(texture);
}

}  // namespace engine
