/*
 * Opens and closes SDL audio and its mixer behind one flag, which the rest of the audio code asks
 * before touching the mixer. Open tries the machine's driver, then the dummy one, and a second
 * call while open changes nothing. Close undoes it in reverse and may be followed by another Open.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
bool g_open = false;

bool TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Undoes the init above, so a second TryOpen starts the subsystem afresh and can pick
        // another driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// No sound card and no sound server: asking the real drivers would only fill the log.
bool NoSoundHardware() {
    // Either variable can point to sound that the file checks below would miss.
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return false;
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return false;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return !(runtime && std::filesystem::exists(std::filesystem::path(runtime) / "pulse" / "native", ec));
}
}  // namespace

bool AudioDevice::Open() {
    if (g_open) return true;
    if (NoSoundHardware()) {
        Log::Warning("audio: no sound card on this machine; using SDL's dummy audio driver");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (!TryOpen()) {
        Log::Warning("audio: no sound device (", SDL_GetError(), "); using SDL's dummy audio driver");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!TryOpen()) {
            Log::Error("audio: even the dummy driver failed (", SDL_GetError(), "); sounds are silent");
            return false;
        }
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    g_open = true;
    Log::Info("audio: device open (", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", ")");
    return true;
}

void AudioDevice::Close() {
    if (!g_open) return;
    // Channels stop before their chunks are freed, and chunks are freed while the mixer is still
    // open.
    Mix_HaltChannel(-1);
    AudioClip::ReleaseAllChunks();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

bool AudioDevice::isOpen() {
    return g_open;
}

}  // namespace engine
