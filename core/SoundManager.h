#pragma once
// Stand-in for the sound manager: the operations the screens and the game states call, each
// doing nothing. The sound manager itself (music, effects by id, the sound and music
// settings) replaces it.
#include "core/LevelResult.h"

class SoundManager {
  public:
    enum class GameSound {
        BGM = 0,
        BGM_BONUS = 1,
        BGM_BONUS_2 = 2,
        BGM_BOSS = 3,
        Footstep = 4,
        Spin = 5,
        Lobby = 6
    };

    static SoundManager* Instance() {
        static SoundManager instance;
        return &instance;
    }
    static void PlaySoundButton() {}
    static void PlayKillAdlibSound(int /*index*/) {}
    static void PlayDieAdlibSound(int /*index*/) {}
    static void PlayAlertAdlibSound(int /*index*/) {}
    void PlayFxSound(GameSound /*sound*/) {}
    void PlayFxSound(LevelResult /*result*/) {}
    void StopSound(GameSound /*sound*/) {}
    void StopFootStep() {}
};
