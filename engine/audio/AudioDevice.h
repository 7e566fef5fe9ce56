#pragma once
// The sound device. Headless runs never open it; everything else about sounds (what plays,
// for how long) behaves the same without it.
namespace engine {

class AudioDevice {
  public:
    // Opens the default device; on a machine without one, SDL's "dummy" driver (logged).
    // Answers false only when even that fails.
    static bool Open();
    static void Close();
    static bool isOpen();
    // Mixer channels, enough for music, footsteps, shared effects and every character's source.
    static constexpr int kChannels = 64;
};

}  // namespace engine
