#pragma once
// Stand-in for the sound manager: the operations the screens call, each doing nothing. The
// sound manager itself (music, effects by id, the sound and music settings) replaces it.
class SoundManager {
  public:
    static void PlaySoundButton() {}
    static void PlayKillAdlibSound(int /*index*/) {}
    static void PlayDieAdlibSound(int /*index*/) {}
    static void PlayAlertAdlibSound(int /*index*/) {}
};
