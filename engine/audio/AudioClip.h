#pragma once
// A sound loaded from content (WAV or OGG). The clip knows its length without a sound device,
// so headless runs time sounds exactly as a windowed run does; the mixer's copy is made the
// first time the clip plays on an open device.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

struct Mix_Chunk;

namespace engine {

class AudioClip final : public Object {
  public:
    // Lets content load .wav and .ogg files as clips; the audio library's registration calls it (again does
    // nothing).
    static void InstallLoaders();
    ~AudioClip() override;

    float length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int samples() const { return samples_; }

    // Decodes the header of a WAV or OGG file held in memory (told apart by content, not by
    // name). Null with a reason in `error` when it is neither or is damaged.
    static std::unique_ptr<AudioClip> FromBytes(std::string name, std::vector<uint8_t> bytes,
                                                std::string& error);
    // A silent clip of a given length (tests, placeholders).
    static std::unique_ptr<AudioClip> Silent(std::string name, float seconds, int frequency = 22050);
    // A 16-bit mono WAV file of a sine tone; the placeholder tool writes these.
    static std::vector<uint8_t> MakeToneWav(float seconds, float hertz, float volume, int frequency = 22050);

    // The mixer's chunk, made on first use; null without a device or when the mixer refuses it.
    Mix_Chunk* chunk();
    // Frees every clip's mixer chunk (the device is about to close).
    static void ReleaseAllChunks();

  private:
    AudioClip() = default;
    std::vector<uint8_t> bytes_;  // the file as loaded
    float length_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    int samples_ = 0;
    Mix_Chunk* chunk_ = nullptr;
    bool chunkFailed_ = false;
};

}  // namespace engine
