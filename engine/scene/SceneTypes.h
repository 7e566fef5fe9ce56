#pragma once
// The scene library's registration: the plain transform.
//
// Each library has one such function: it registers the component and data-asset types content
// names, installs what the library hooks into the frame, and calls those of the libraries it
// uses. A program calls its top one before any content loads; calling again is harmless.

namespace engine {
void RegisterSceneTypes();
}  // namespace engine
