#pragma once
// Where sounds are heard from: the first enabled listener's transform. Its static volume and
// pause apply to every sound.
#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Component {
  public:
    // Hooks the listener's state into world resets; the audio library's registration calls it (again does
    // nothing).
    static void Install();
    static float volume();
    static void setVolume(float volume);
    static bool pause();
    static void setPause(bool pause);
    // The active listener, or null (then spatial sounds play at full volume).
    static AudioListener* current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
