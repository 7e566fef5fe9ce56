#pragma once
// A component that plays sounds: its own clip (Play, Stop, Pause, loop, time) and any number
// of one-shots on top (PlayOneShot), each at the source's volume. A source with spatialBlend
// above 0 gets quieter with its distance from the AudioListener.
//
// Time runs on unscaled frame time, so sounds go on when the game's time scale is 0, and a
// headless run on a stepped clock sees isPlaying and time exactly as a windowed one does.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1 };

class AudioSource : public Component {
  public:
    // Hooks the sources into the frame and into world resets; the audio library's registration calls it
    // (again does nothing).
    static void Install();
    ~AudioSource() override;

    AudioClip* clip() const { return clip_.get(); }
    void setClip(AudioClip* clip);

    void Play();
    void Stop();  // the own clip and every one-shot
    void Pause();
    void UnPause();
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.f);
    // The own clip is playing (one-shots do not count).
    bool isPlaying() const { return playing_ && !paused_; }
    // Seconds into the own clip.
    float time() const { return static_cast<float>(time_); }
    void setTime(float seconds);
    // One-shots still sounding.
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    float volume = 1.f;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = true;
    float spatialBlend = 0.f;   // 0: the same everywhere; 1: fully by distance
    float minDistance = 1.f;    // full volume within
    float maxDistance = 500.f;  // logarithmic: stops getting quieter; linear: silent beyond
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float pitch = 1.f;  // kept for game code; playback is not resampled

    // Volume after mute, the listener's volume and distance (what the mixer is given).
    float EffectiveVolume() const;
    // -1 fully left of the listener .. 1 fully right; 0 for sounds that are not spatial.
    float Pan() const;

    // Plays a clip once at a point from a temporary object that goes when the sound ends.
    static void PlayClipAtPoint(AudioClip* clip, const Vec3& point, float volume = 1.f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;

    // ---- for the audio system ----
    struct Voice {
        Ref<AudioClip> clip;
        double time = 0;
        float volumeScale = 1.f;
        int channel = -1;  // mixer channel, -1 without a device
        uint64_t ticket = 0;
    };
    // Advances by dt seconds and keeps the mixer's channels in step.
    void Advance(double dt, bool listenerPaused);
    bool destroyWhenDone = false;

  private:
    void StartOwn();
    Ref<AudioClip> clip_;
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;
    Voice own_;
    std::vector<Voice> oneShots_;
    bool registered_ = false;
};

}  // namespace engine
