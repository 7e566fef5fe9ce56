/*
 * Turns a sound recipe into float samples and packs samples into a mono 16-bit WAV in memory.
 * Synthesize runs one oscillator or noise filter whose state carries from sample to sample, then
 * applies volume, decay and end fades. EncodeWav takes such samples and must be given the same
 * rate, or pitch and length change.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace placeholders {

namespace {
constexpr float kTau = 6.28318530718f;
}

std::vector<float> Synthesize(const SoundRecipe& s, int rate, uint32_t seed) {
    const int n = std::max(1, static_cast<int>(s.seconds * static_cast<float>(rate)));
    std::vector<float> out(static_cast<size_t>(n));
    float phase = 0.f;
    // Xorshift never leaves zero, so seed 0 becomes 1. Equal seeds repeat the same noise.
    uint32_t rng = seed ? seed : 1;
    float lowpass = 0.f;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        float k = static_cast<float>(i) / static_cast<float>(n);
        float v = 0.f;
        if (s.kind == "noise") {
            rng ^= rng << 13, rng ^= rng >> 17, rng ^= rng << 5;
            float white = static_cast<float>(rng & 0xFFFF) / 32767.5f - 1.f;
            lowpass += (white - lowpass) * 0.35f;  // softer than white noise
            v = lowpass;
        } else {
            float f = s.hertz;
            if (s.kind == "sweep") f = s.hertz + (s.toHertz - s.hertz) * k;
            // With four notes, k = 0.5 picks index 2. An empty list leaves the pitch at hertz.
            if (s.kind == "melody" && !s.notes.empty())
                f = s.notes[std::min(s.notes.size() - 1,
                                     static_cast<size_t>(k * static_cast<float>(s.notes.size())))];
            // Accumulating phase keeps the wave continuous when the frequency changes; computing
            // it from t would click between notes.
            phase += kTau * f / static_cast<float>(rate);
            if (phase > kTau) phase -= kTau;
            // A little of the octave makes it less bare than a pure sine.
            v = std::sin(phase) * 0.8f + std::sin(phase * 2.f) * 0.2f;
        }
        float env = s.decay > 0 ? std::exp(-s.decay * t) : 1.f;
        // Fades in over 5 ms and out over 10 ms, so the ends do not click.
        float edge = std::min({1.f, t / 0.005f, (s.seconds - t) / 0.01f});
        out[static_cast<size_t>(i)] = v * s.volume * env * std::max(edge, 0.f);
    }
    return out;
}

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int rate) {
    std::vector<uint8_t> w(44 + samples.size() * 2);
    // Writes bytes low first, as WAV requires, whatever the host's byte order.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            w[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    auto put16 = [&](size_t at, uint16_t v) {
        w[at] = static_cast<uint8_t>(v);
        w[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    std::memcpy(&w[0], "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes.
    put32(4, static_cast<uint32_t>(w.size() - 8));
    std::memcpy(&w[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, static_cast<uint32_t>(rate));
    put32(28, static_cast<uint32_t>(rate * 2));
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&w[36], "data", 4);
    put32(40, static_cast<uint32_t>(samples.size() * 2));
    for (size_t i = 0; i < samples.size(); ++i) {
        // Without the clamp, a sample of 1.5 would become 49151 and not fit in 16 bits.
        auto v = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.f, 1.f) * 32767.f));
        put16(44 + i * 2, static_cast<uint16_t>(v));
    }
    return w;
}

}  // namespace placeholders
