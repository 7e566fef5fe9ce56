/*
 * Runs each source's sounds on its own clock and mirrors them to mixer channels when a device is
 * open. Play and PlayOneShot start voices; Tick then calls Advance on the registered sources once
 * a frame, which ends voices by clip length and refreshes volume and pan. The mixer is never asked
 * whether a sound has finished, so timing is the same without a device. Voices reach channels
 * through tickets, which tell whether a channel is still theirs.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <array>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// A limit per source; starting one more stops the oldest.
constexpr size_t kMaxOneShots = 16;

struct AudioState {
    std::vector<AudioSource*> sources;  // null where one went; compacted each frame
    // Which voice last started on each mixer channel: a channel the mixer freed and gave to
    // another voice must not be stopped by the first one.
    std::array<uint64_t, AudioDevice::kChannels> owner{};
    uint64_t nextTicket = 1;
    bool paused = false;
};
AudioState& S() {
    static AudioState s;
    return s;
}

// True while the channel was last started by this voice. If voice 5 played on channel 3 and voice
// 9 later got it, the owner is 9 and calls for voice 5 do nothing.
bool Owns(const AudioSource::Voice& v) {
    return v.channel >= 0 && v.channel < AudioDevice::kChannels &&
           S().owner[static_cast<size_t>(v.channel)] == v.ticket;
}

void StopVoice(AudioSource::Voice& v) {
    if (AudioDevice::isOpen() && Owns(v)) {
        Mix_HaltChannel(v.channel);
        // Zero means no owner; tickets start at 1, so no started voice matches it.
        S().owner[static_cast<size_t>(v.channel)] = 0;
    }
    v.channel = -1;
}

// Stops what the voice was playing, then takes a new ticket. If there is no device, chunk or free
// channel, the channel stays -1 and the voice is silent, but its source still times it.
void StartVoice(AudioSource::Voice& v, bool loop, float volume) {
    StopVoice(v);
    v.ticket = S().nextTicket++;
    AudioClip* clip = v.clip.get();
    if (!AudioDevice::isOpen() || !clip) return;
    Mix_Chunk* chunk = clip->chunk();
    if (!chunk) return;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= AudioDevice::kChannels) return;  // all channels busy: heard by nobody
    v.channel = ch;
    S().owner[static_cast<size_t>(ch)] = v.ticket;
    // Scales 0..1 to the mixer's range, where MIX_MAX_VOLUME is 128: 0.5 becomes 64. Clamping here
    // matters because a source's volume may exceed 1.
    Mix_Volume(ch, static_cast<int>(std::lround(math::Clamp01(volume) * MIX_MAX_VOLUME)));
}

void SetVoiceVolume(const AudioSource::Voice& v, float volume) {
    if (AudioDevice::isOpen() && Owns(v))
        Mix_Volume(v.channel, static_cast<int>(std::lround(math::Clamp01(volume) * MIX_MAX_VOLUME)));
}

// Spatial sounds lean toward the side of the listener they are on.
void SetVoicePan(const AudioSource::Voice& v, float pan) {
    if (!AudioDevice::isOpen() || !Owns(v)) return;
    pan = math::Clamp(pan, -1.f, 1.f);
    // Only the far side is turned down, by at most 70 percent, so it never falls silent. A pan of
    // 0.5 gives left 255 * 0.65 = 166 and right 255.
    auto left = static_cast<Uint8>(std::lround(255.f * (1.f - std::max(pan, 0.f) * 0.7f)));
    auto right = static_cast<Uint8>(std::lround(255.f * (1.f + std::min(pan, 0.f) * 0.7f)));
    Mix_SetPanning(v.channel, left, right);
}

void PauseVoice(const AudioSource::Voice& v, bool pause) {
    if (!AudioDevice::isOpen() || !Owns(v)) return;
    if (pause)
        Mix_Pause(v.channel);
    else
        Mix_Resume(v.channel);
}

void Tick() {
    AudioState& s = S();
    bool paused = AudioListener::pause();
    if (paused != s.paused && AudioDevice::isOpen()) {
        if (paused)
            Mix_Pause(-1);
        else
            Mix_Resume(-1);
    }
    s.paused = paused;
    // Real time, because the mixer plays at its own pace whatever the game's time scale is.
    double dt = Time::unscaledDeltaTime();
    // Goes by index because the list may grow during Advance. Sources that go away leave a null,
    // so positions do not shift under the loop; the nulls are removed afterwards.
    for (size_t i = 0; i < s.sources.size(); ++i)
        if (AudioSource* src = s.sources[i]) src->Advance(dt, paused);
    std::erase(s.sources, nullptr);
}

}  // namespace

void AudioSource::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    World::Get().AddSystem(FramePhase::LateUpdate, "audio", Tick, 1000);
    World::Get().AddResetHook([] {
        if (AudioDevice::isOpen()) Mix_HaltChannel(-1);
        S().sources.clear();
        // Clears ownership but not the ticket counter, so a voice from before the reset cannot
        // match a channel started after it.
        S().owner = {};
        S().paused = false;
    });
}

AudioSource::~AudioSource() {
    // Nulls the entry instead of erasing it, as Tick may be going through the list.
    for (AudioSource*& p : S().sources)
        if (p == this) p = nullptr;
}

void AudioSource::setClip(AudioClip* clip) {
    // Setting the same clip again leaves it playing. A different one stops the source's own sound
    // and rewinds, and needs a new Play; one-shots go on.
    if (clip_.get() == clip) return;
    if (playing_) {
        StopVoice(own_);
        playing_ = paused_ = false;
    }
    clip_ = clip;
    time_ = 0;
}

void AudioSource::StartOwn() {
    own_.clip = clip_;
    own_.volumeScale = 1.f;
    StartVoice(own_, loop, EffectiveVolume());
}

void AudioSource::Play() {
    if (!clip_) {
        Log::Debug("audio: ", Describe(), " has no clip to play");
        playing_ = false;
        return;
    }
    time_ = 0;
    playing_ = true;
    paused_ = false;
    StartOwn();
}

// Ends the one-shots as well as the source's own sound.
void AudioSource::Stop() {
    StopVoice(own_);
    playing_ = paused_ = false;
    time_ = 0;
    for (Voice& v : oneShots_)
        StopVoice(v);
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    PauseVoice(own_, true);
    for (Voice& v : oneShots_)
        PauseVoice(v, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    PauseVoice(own_, false);
    for (Voice& v : oneShots_)
        PauseVoice(v, false);
}

void AudioSource::setTime(float seconds) {
    float len = clip_ ? clip_->length() : 0.f;
    time_ = math::Clamp(seconds, 0.f, len);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        Log::Warning("audio: PlayOneShot on ", Describe(), " without a clip");
        return;
    }
    if (oneShots_.size() >= kMaxOneShots) {
        StopVoice(oneShots_.front());
        oneShots_.erase(oneShots_.begin());
    }
    Voice v;
    v.clip = clip;
    v.volumeScale = volumeScale;
    // The volume is worked out at the start too, so the sound does not begin at a wrong level
    // before the next Advance.
    StartVoice(v, false, EffectiveVolume() * volumeScale);
    oneShots_.push_back(v);
}

// Combines the source's volume, the listener's and the distance. The result is not clamped here.
// Without a listener, distance has no effect.
float AudioSource::EffectiveVolume() const {
    if (mute) return 0.f;
    float v = volume * AudioListener::volume();
    if (spatialBlend > 0.f) {
        if (AudioListener* l = AudioListener::current()) {
            float d = math::Distance(l->transform()->position(), transform()->position());
            // The lower bound keeps the divisions below from meeting zero, and maxD is kept at or
            // above minD.
            float minD = std::max(minDistance, 0.01f);
            float maxD = std::max(maxDistance, minD);
            float att = 1.f;
            if (rolloffMode == AudioRolloffMode::Linear)
                att = d <= minD ? 1.f : 1.f - math::Clamp01((d - minD) / std::max(maxD - minD, 0.01f));
            else
                att = minD / std::max(std::min(d, maxD), minD);
            // A blend of 0.5 with attenuation 0.5 gives a factor of 0.75.
            v *= math::LerpUnclamped(1.f, att, math::Clamp01(spatialBlend));
        }
    }
    return v;
}

float AudioSource::Pan() const {
    AudioListener* l = spatialBlend > 0.f ? AudioListener::current() : nullptr;
    if (!l) return 0.f;
    Vec3 to = transform()->position() - l->transform()->position();
    float d = math::Magnitude(to);
    // At the listener's own position there is no direction, and dividing by d would be undefined.
    if (d < 1e-4f) return 0.f;
    // The dot product is 1 straight to the right, -1 to the left and 0 ahead or behind.
    return glm::dot(to / d, l->transform()->right()) * math::Clamp01(spatialBlend);
}

void AudioSource::Advance(double dt, bool listenerPaused) {
    // A paused listener freezes the clocks, so nothing ends or is destroyed meanwhile.
    if (listenerPaused) return;
    float vol = EffectiveVolume();
    float pan = AudioDevice::isOpen() && spatialBlend > 0.f ? Pan() : 0.f;
    if (playing_ && !paused_) {
        float len = clip_ ? clip_->length() : 0.f;
        time_ += dt;
        if (time_ >= len) {
            // The mixer repeats the loop by itself; this just wraps the clock, so 2.1 s into a 2 s
            // clip becomes 0.1. A missing or empty clip has length 0 and ends here even when
            // looping, which avoids fmod by zero.
            if (loop && len > 0) {
                time_ = std::fmod(time_, static_cast<double>(len));
            } else {
                StopVoice(own_);
                playing_ = false;
                time_ = 0;
            }
        }
        if (playing_) {
            SetVoiceVolume(own_, vol);
            if (spatialBlend > 0.f) SetVoicePan(own_, pan);
        }
    }
    if (!paused_) {
        for (size_t i = 0; i < oneShots_.size();) {
            Voice& v = oneShots_[i];
            v.time += dt;
            AudioClip* c = v.clip.get();
            if (!c || v.time >= c->length()) {
                StopVoice(v);
                oneShots_.erase(oneShots_.begin() + static_cast<long>(i));
                // Erasing moves the next voice into slot i, so i must not advance.
                continue;
            }
            SetVoiceVolume(v, vol * v.volumeScale);
            if (spatialBlend > 0.f) SetVoicePan(v, pan);
            ++i;
        }
    }
    if (destroyWhenDone && !playing_ && oneShots_.empty()) {
        // Cleared first so that the object is not asked to be destroyed again by a later pass.
        destroyWhenDone = false;
        Object::Destroy(gameObject());
    }
}

void AudioSource::PlayClipAtPoint(AudioClip* clip, const Vec3& point, float volume) {
    if (!clip) {
        Log::Warning("audio: PlayClipAtPoint without a clip");
        return;
    }
    GameObject* g = GameObject::Create("One shot audio");
    g->transform()->setPosition(point);
    auto* src = g->AddComponent<AudioSource>();
    src->playOnAwake = false;
    src->spatialBlend = 1.f;
    src->volume = volume;
    src->setClip(clip);
    // Advance destroys the carrier object once the clip has run its length, so the caller has
    // nothing to clean up.
    src->destroyWhenDone = true;
    src->Play();
}

void AudioSource::Awake() {
    // Guards against being listed twice, which would advance the clocks at double speed.
    if (!registered_) {
        S().sources.push_back(this);
        registered_ = true;
    }
}

void AudioSource::OnEnable() {
    // Disabling stops the sound, so enabling again restarts it from the beginning if playOnAwake
    // is set.
    if (playOnAwake && clip_ && !playing_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
    for (AudioSource*& p : S().sources)
        if (p == this) p = nullptr;
    registered_ = false;
}

void AudioSource::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("clip", clip_);
    r.Field("volume", volume);
    r.Field("mute", mute);
    r.Field("loop", loop);
    r.Field("playOnAwake", playOnAwake);
    r.Field("spatialBlend", spatialBlend);
    r.Field("minDistance", minDistance);
    r.Field("maxDistance", maxDistance);
    r.Field("rolloffMode", rolloffMode);
    r.Field("pitch", pitch);
}

}  // namespace engine
