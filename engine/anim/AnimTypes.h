#pragma once
// The animation library's registration: animators, controllers, marker
// animations and figure poses; and the scene library's.
// Calling it again is harmless.

namespace engine {
void RegisterAnimTypes();
}  // namespace engine
