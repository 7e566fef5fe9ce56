#pragma once
// Short placeholder sounds: tones, sweeps, noise bursts and little melodies, as 16-bit mono WAV.
#include <cstdint>
#include <string>
#include <vector>

namespace placeholders {

struct SoundRecipe {
    std::string kind = "tone";  // tone, sweep, noise, melody
    float seconds = 0.3f;
    float hertz = 440.f;       // tone; sweep start
    float toHertz = 220.f;     // sweep end
    std::vector<float> notes;  // melody: frequencies, equal lengths
    float volume = 0.5f;
    float decay = 0.f;  // 0: flat; larger fades faster
};

std::vector<float> Synthesize(const SoundRecipe& recipe, int rate, uint32_t seed);
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int rate);

}  // namespace placeholders
