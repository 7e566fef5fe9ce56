#pragma once
// The render library's registration: meshes, materials, renderers, cameras, lights
// and effects, the picture loaders and rendering's step in the frame; and the scene and input
// libraries'.
// Calling it again is harmless.

namespace engine {
void RegisterRenderTypes();
}  // namespace engine
