#pragma once
// The game's sound clips, set in content (the SoundManager template). Lists are indexed as
// their comments say; an index outside a list is a programming error (std::out_of_range).
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

class SoundData : public engine::Component {
  public:
    using Clip = engine::Ref<engine::AudioClip>;

    // A weapon's two sounds.
    struct WeaponSound {
        Clip swing;
        Clip hit;
        void Reflect(engine::Reflector& r) {
            r.Field("swing", swing);
            r.Field("hit", hit);
        }
    };

    Clip AudioClickBtn;
    Clip AudioFootStepHuman;
    Clip AudioFootStepZombie;
    Clip AudioRevive;
    Clip AudioReward;
    Clip AudioSpinWheel;
    Clip AudioStartCrewmate;
    Clip AudioStartImpostor;
    Clip AudioWin;
    Clip AudioLose;
    Clip AudioLobby;
    std::vector<Clip> AudioBgs;             // match music
    std::vector<Clip> CinematicAudioClips;  // by SoundManager::Cinematic
    Clip AudioOverTime;
    std::vector<Clip> AudioSingleKills;     // by Congratulation::SingleKill
    std::vector<Clip> AudioMultiKills;      // by Congratulation::MultiKill
    std::vector<Clip> AudioBossClips;       // nothing plays these
    std::vector<Clip> JumpSounds;           // human, monster, baby
    std::vector<WeaponSound> AudioAttacks;  // by Role
    Clip reloadGun;
    Clip AudioZombieTurn;
    Clip AudioZombieDie;
    std::vector<Clip> AudiosHumanDie;
    Clip ObjectBroken;
    Clip DoorOpen;
    Clip ElevOpen;
    Clip ElevClose;
    Clip ElevRun;
    Clip BreakLaptop;
    Clip BreakToilet;
    Clip BombExplode;
    std::vector<Clip> ListAudioCollects;  // by TypeSoundIngame value - 1
    std::vector<Clip> adlibKills;         // 6 shouts, as the shout texts
    std::vector<Clip> adlibDies;          // 3
    std::vector<Clip> adlibAlert;         // 2
    Clip missonSucessful;
    Clip missionFailed;
    std::vector<Clip> Others;  // by SoundManager::Other

    void Reflect(engine::Reflector& r) override;
};
