#pragma once
// The audio library's registration: sources and the listener, the sound loaders
// and audio's step in the frame; and the scene library's.
// Calling it again is harmless.

namespace engine {
void RegisterAudioTypes();
}  // namespace engine
