#pragma once
// The navigation library's registration: bake settings, sources, agents,
// obstacles and bridges; and the scene library's.
// Calling it again is harmless.

namespace engine {
void RegisterNavTypes();
}  // namespace engine
