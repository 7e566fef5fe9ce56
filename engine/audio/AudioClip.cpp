/*
 * Reads a sound's rate, channel count and sample count from its bytes, and keeps those bytes for
 * later playback. Content loading and Silent both go through FromBytes, which picks a parser by
 * the leading tag and works out the length. The mixer's chunk is a separate, lazy step in chunk(),
 * which lists the clip so that ReleaseAllChunks can find it. Chunks must be released before the
 * mixer closes, since they belong to it.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <cmath>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/audio/AudioDevice.h"
#include "engine/base/Log.h"
#include "engine/scene/Content.h"

namespace engine {

namespace {

uint32_t U32(const uint8_t* p) {
    // WAV numbers are little-endian. The top byte is made unsigned before the shift, as a value of
    // 128 or more would not fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Walks the chunks after the 12-byte RIFF header until it meets sound data, passing over unknown
// ones. The format chunk must come first, because the sample count depends on it.
bool ParseWav(const std::vector<uint8_t>& b, int& frequency, int& channels, int& samples,
              std::string& error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    int bits = 0;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        uint32_t size = U32(&b[at + 4]);
        const uint8_t* body = &b[at + 8];
        size_t avail = b.size() - at - 8;
        if (std::memcmp(&b[at], "fmt ", 4) == 0) {
            if (size < 16 || avail < 16) break;
            channels = U16(body + 2);
            frequency = static_cast<int>(U32(body + 4));
            bits = U16(body + 14);
            haveFormat = channels > 0 && frequency > 0 && bits > 0;
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            if (!haveFormat) break;
            // Counts no more data than the buffer holds, so a cut-off file gets the length of what
            // is there.
            size_t bytes = std::min<size_t>(size, avail);
            // Samples are counted per channel, with bits rounded up to whole bytes: 88200 bytes of
            // 16-bit stereo are 88200 / (2 * 2) = 22050 samples.
            samples = static_cast<int>(bytes / (static_cast<size_t>(channels) * ((bits + 7) / 8)));
            return true;
        }
        at += 8 + size + (size & 1);
    }
    error = haveFormat ? "no sound data" : "no valid format chunk";
    return false;
}

// Opens the stream just to read its rate, channels and length per channel, then closes it; no
// decoded sound is kept.
bool ParseOgg(const std::vector<uint8_t>& b, int& frequency, int& channels, int& samples,
              std::string& error) {
    int err = 0;
    stb_vorbis* v = stb_vorbis_open_memory(b.data(), static_cast<int>(b.size()), &err, nullptr);
    if (!v) {
        error = "damaged Ogg Vorbis stream (error " + std::to_string(err) + ")";
        return false;
    }
    stb_vorbis_info info = stb_vorbis_get_info(v);
    frequency = static_cast<int>(info.sample_rate);
    channels = info.channels;
    samples = static_cast<int>(stb_vorbis_stream_length_in_samples(v));
    stb_vorbis_close(v);
    return frequency > 0;
}

}  // namespace

void AudioClip::InstallLoaders() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    auto load = [](const std::filesystem::path& file, const std::string& path) -> std::unique_ptr<Object> {
        std::string error;
        std::vector<uint8_t> bytes;
        if (!Content::ReadBytes(file, bytes, error)) {
            Log::Error("audio: cannot load '", path, "': ", error);
            return nullptr;
        }
        auto clip = AudioClip::FromBytes(file.stem().string(), std::move(bytes), error);
        if (!clip) Log::Error("audio: cannot load '", path, "' (", file.string(), "): ", error);
        return clip;
    };
    // Both extensions share one loader because FromBytes looks at the content, so a WAV file named
    // .ogg still loads.
    Assets::RegisterLoader(".wav", load);
    Assets::RegisterLoader(".ogg", load);
}

namespace {
// Clips holding a mixer chunk, so closing the device can free them all.
std::vector<AudioClip*>& WithChunks() {
    static std::vector<AudioClip*> clips;
    return clips;
}
}  // namespace

AudioClip::~AudioClip() {
    if (chunk_) {
        if (AudioDevice::isOpen()) Mix_FreeChunk(chunk_);
        // Leaves the list so that ReleaseAllChunks cannot reach a deleted clip.
        std::erase(WithChunks(), this);
    }
}

void AudioClip::ReleaseAllChunks() {
    for (AudioClip* c : WithChunks()) {
        Mix_FreeChunk(c->chunk_);
        // Clearing the pointer lets chunk() build a new one once a device is open again, and keeps
        // the destructor from freeing this one twice.
        c->chunk_ = nullptr;
        c->chunkFailed_ = false;
    }
    WithChunks().clear();
}

std::unique_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::vector<uint8_t> bytes,
                                                std::string& error) {
    std::unique_ptr<AudioClip> clip(new AudioClip());
    bool ok = false;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
        ok = ParseWav(bytes, clip->frequency_, clip->channels_, clip->samples_, error);
    else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        ok = ParseOgg(bytes, clip->frequency_, clip->channels_, clip->samples_, error);
    else
        error = "neither a WAV nor an OGG file";
    if (!ok) return nullptr;
    // Both parsers succeed only with a frequency above zero, so the division is defined.
    clip->length_ = static_cast<float>(clip->samples_) / static_cast<float>(clip->frequency_);
    clip->bytes_ = std::move(bytes);
    clip->setName(std::move(name));
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds, int frequency) {
    std::string error;
    // Builds a real WAV in memory at zero volume, so a silent clip takes the same path as a loaded
    // one. The reason for a failure is dropped; the caller just gets null.
    return FromBytes(std::move(name), MakeToneWav(seconds, 0.f, 0.f, frequency), error);
}

// Writes a 44-byte header, then two bytes per sample. Half a second at 22050 Hz is 11025 samples,
// so 22094 bytes. A negative length counts as zero samples.
std::vector<uint8_t> AudioClip::MakeToneWav(float seconds, float hertz, float volume, int frequency) {
    const int n = std::max(0, static_cast<int>(std::lround(seconds * static_cast<float>(frequency))));
    std::vector<uint8_t> out(44 + static_cast<size_t>(n) * 2);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    auto put16 = [&](size_t at, uint16_t v) {
        out[at] = static_cast<uint8_t>(v);
        out[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    std::memcpy(&out[0], "RIFF", 4);
    // The RIFF size leaves out its own tag and size field, 8 bytes in all.
    put32(4, static_cast<uint32_t>(out.size() - 8));
    std::memcpy(&out[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);  // PCM
    put16(22, 1);  // mono
    put32(24, static_cast<uint32_t>(frequency));
    // Bytes per second: 22050 Hz gives 44100. The next two fields are the bytes per sample frame
    // and the bits per sample, and must agree with it.
    put32(28, static_cast<uint32_t>(frequency * 2));
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&out[36], "data", 4);
    put32(40, static_cast<uint32_t>(n * 2));
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frequency);
        // A short fade at both ends keeps the tone from clicking.
        float edge = std::min({1.f, t / 0.01f, (seconds - t) / 0.01f});
        float s = volume * edge * std::sin(2.f * 3.14159265f * hertz * t);
        auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
        put16(44 + static_cast<size_t>(i) * 2, static_cast<uint16_t>(v));
    }
    return out;
}

Mix_Chunk* AudioClip::chunk() {
    // Without a device this returns null but records no failure, so a later call can try again. A
    // refusal by the mixer is remembered, which keeps the warning from repeating on each play.
    if (chunk_ || chunkFailed_ || !AudioDevice::isOpen()) return chunk_;
    // The stream reads bytes_ in place, without a copy; the 1 passed to the loader makes it close
    // the stream.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    chunk_ = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk_) WithChunks().push_back(this);
    if (!chunk_) {
        chunkFailed_ = true;
        Log::Warning("audio: the mixer cannot play '", name(), "': ", Mix_GetError());
    }
    return chunk_;
}

}  // namespace engine
