#pragma once
// The input library's registration: the key-to-finger map, and input's step in
// the frame.
// Calling it again is harmless.

namespace engine {
void RegisterInputTypes();
}  // namespace engine
