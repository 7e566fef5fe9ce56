/*
 * Runs the scene library's registration first, then installs audio's hooks and clip loaders, and
 * last registers the listener and source under their text names.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes() {
    RegisterSceneTypes();
    AudioSource::Install();
    AudioListener::Install();
    AudioClip::InstallLoaders();
    TypeRegistry::Register<AudioListener>("AudioListener");
    TypeRegistry::Register<AudioSource>("AudioSource");
}

}  // namespace engine
