#pragma once
// The UI renderer's registration: it has no types of its own, but hooks UI drawing and touches
// into the frame; and the UI, render and input libraries' registration.
// Calling it again is harmless.

namespace engine {
void RegisterUiRenderTypes();
}  // namespace engine
