/*
 * Keeps the global volume and pause flag and the list of enabled listeners, which sources read
 * when they work out loudness and panning. A world reset restores full volume, unpaused, with no
 * listeners.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
struct ListenerState {
    float volume = 1.f;
    bool pause = false;
    std::vector<Ref<AudioListener>> enabled;
};
ListenerState& S() {
    static ListenerState s;
    return s;
}
}  // namespace

void AudioListener::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    World::Get().AddResetHook([] {
        S().volume = 1.f;
        S().pause = false;
        S().enabled.clear();
    });
}

float AudioListener::volume() {
    return S().volume;
}
void AudioListener::setVolume(float volume) {
    // Limited to 0..1, so the listener can lower sounds but not boost them.
    S().volume = math::Clamp01(volume);
}
bool AudioListener::pause() {
    return S().pause;
}
void AudioListener::setPause(bool pause) {
    S().pause = pause;
}

AudioListener* AudioListener::current() {
    auto& list = S().enabled;
    // Drops references to destroyed listeners first. The earliest enabled one left wins; when it
    // is disabled, the next takes over.
    std::erase_if(list, [](const Ref<AudioListener>& r) { return !r; });
    return list.empty() ? nullptr : list.front().get();
}

void AudioListener::OnEnable() {
    S().enabled.push_back(this);
}
void AudioListener::OnDisable() {
    std::erase_if(S().enabled, [this](const Ref<AudioListener>& r) { return !r || r.get() == this; });
}

}  // namespace engine
