#pragma once
// The UI library's registration: canvases, rectangles, graphics and controls;
// and the scene and input libraries'.
// Calling it again is harmless.

namespace engine {
void RegisterUiTypes();
}  // namespace engine
