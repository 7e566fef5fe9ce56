#pragma once
// Plays all of the game's audio: background music with 1 s fades on bgMusic, one-shot effects
// on the shared fxSound, the player's looping footsteps on fxSoundFootStep, and effects on the
// characters' and props' own sources at the effects volume. The clips are the SoundData's.
// The player's two settings switch the sources: effects on or off (fxSound, the footsteps and,
// through the effects volume, every other source it plays on), music on or off.
//
// Made from the resource "SoundManager" and kept across scene changes. Sounds are asked for
// by dedicated operations or by a value of one of the sound-id enumerations below; an
// unsupported id is a programming error (std::out_of_range, std::invalid_argument), and so is
// an index outside a clip list (std::out_of_range).
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include "core/data/Role.h"
#include "core/hub/Singleton.h"
#include "core/hub/SingletonAttribute.h"
#include "core/sound/SoundData.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"

// A match's outcome (NotDecided 0, Win 1, Lose 2) and a weapon model's kind, defined with the
// level manager and the weapons; the sound manager only takes them as sound ids.
enum class LevelResult;
enum class WeaponType;

// Pick-up sounds; a value v plays ListAudioCollects[v - 1].
enum class TypeSoundIngame { NONE = 0, PICK_COIN = 1, COLLECT_SPEED = 2, COLLECT_KEY = 3 };

// The sound ids of the kill-streak banner (nothing in the game shows the banner itself).
struct Congratulation {
    enum class SingleKill { GOOD = 0, GREAT = 1, PERFECT = 2, TOTAL = 3 };
    enum class MultiKill { DOUBLE_KILL = 0, MULTI_KILL = 1, ULTRA_KILL = 2 };
};

class SoundManager : public Singleton<SoundManager> {
  public:
    static constexpr SingletonAttribute singletonAttribute{"SoundManager", true};

    enum class GameSound {
        BGM = 0,
        BGM_BONUS = 1,
        BGM_BONUS_2 = 2,
        BGM_BOSS = 3,
        Footstep = 4,
        Spin = 5,
        Lobby = 6
    };
    enum class Other { MineExplode = 0, TeleportIn = 1, TeleportOut = 2, WeaponTake = 3 };
    enum class BreakableObjectSound { pots = 0, stone = 1, chest = 2, tree = 3 };
    enum class Cinematic { DragonAppear = 0, DragonTakePrincess = 1, GateOpen = 2 };

    engine::Ref<SoundData> soundData;
    engine::Ref<engine::AudioSource> bgMusic;
    engine::Ref<engine::AudioSource> fxSound;
    engine::Ref<engine::AudioSource> fxSoundFootStep;
    // Nothing plays on it.
    engine::Ref<engine::AudioSource> endGameSound;
    // The music volume fades aim for: 1 with music on, 0 with it off.
    float bgVol = 1.f;
    // The footstep loop is running.
    bool isPlayFootStep = false;

    // The player's role while a player exists (set by the level's manager; unset: no player).
    static std::function<std::optional<Role>()>& PlayerRole();
    // Told of every footstep loop started: the services report the first use of the joystick
    // from it (they set it, since the game core cannot call them).
    static std::function<void()>& FootStepStarted();

    // The saved effects and music settings (on without player data).
    void Start() override;
    void Reflect(engine::Reflector& r) override;

    // ---- settings ----
    void SettingFxSound(bool isOn);
    void SettingMusic(bool isOn);

    // ---- music ----
    void PlayBGM(engine::AudioClip* clip);
    void PlayBGM(int index);

    // ---- effects on the shared source ----
    void PlaySoundButton();
    void PlayMissionSucessSound();
    void PlaySoundWinCrewmate();
    void PlaySoundWinImposter();
    void PlaySoundSpin();
    void PlayGunReloadSound();
    void PlayOpenDoorSound();
    void PlayOpenElevatorSound();
    void PlayCloseElevatorSound();
    void PlayKillAdlibSound(int index);
    void PlayDieAdlibSound(int index);
    void PlayAlertAdlibSound(int index);
    void PlaySoundReward();
    void PlaySoundBreakLaptop();
    void PlaySoundBombExlode();
    void PlaySoundOverTime();
    void PlaySoundCollectible(int typeSound);
    void PlayFxSound(engine::AudioClip* clip);
    void PlayElevatorRunSound();
    void PlayMissionFailSound();
    void PlaySoundRevive();
    void PlaySoundStartCrewmate();
    void PlaySoundStartImpostor();
    void PlaysoundBreakToilet();
    void StopFxSound();

    // ---- effects on another source, at the effects volume ----
    void PlayFxSound(engine::AudioClip* clip, engine::AudioSource* source);
    void PlayWeaponSound(Role role, bool isHit, engine::AudioSource* source);
    void PlayDeadSound(bool isHuman, engine::AudioSource* source);
    void PlayJumpSound(Role role, engine::AudioSource* source);
    void PlaySoundZombieTransformation(engine::AudioSource* source);
    void PlaySoundZombieDie(engine::AudioSource* source);

    // ---- footsteps ----
    // Starts the loop unless it runs: the monster clip for a NextBot player, else the human
    // one; a given clip replaces that choice.
    void PlayFootStep(engine::AudioClip* clip = nullptr);
    void StopFootStep();

    // ---- by sound id ----
    void PlayFxSound(Congratulation::SingleKill soundEnum);
    void PlayFxSound(Congratulation::MultiKill soundEnum);
    void PlayFxSound(LevelResult soundEnum);
    void PlayFxSound(GameSound soundEnum);
    void PlayFxSound(Other soundEnum) { PlayFxSound(soundEnum, fxSound.get()); }
    void PlayFxSound(Cinematic soundEnum) { PlayFxSound(soundEnum, fxSound.get()); }
    void PlayFxSound(TypeSoundIngame soundEnum) { PlaySoundCollectible(static_cast<int>(soundEnum)); }
    template <class E>
    requires std::is_enum_v<E>
    void PlayFxSound(E soundEnum) { PlayFxSound(soundEnum, fxSound.get()); }

    void PlayFxSound(BreakableObjectSound soundEnum, engine::AudioSource* source);
    void PlayFxSound(Other soundEnum, engine::AudioSource* source);
    void PlayFxSound(Cinematic soundEnum, engine::AudioSource* source);
    template <class E>
    requires std::is_enum_v<E>
    void PlayFxSound(E soundEnum, engine::AudioSource*) { NotSupported(static_cast<long long>(soundEnum)); }

    void StopSound(GameSound soundEnum);
    void StopSound(LevelResult soundEnum);
    void StopSound(WeaponType soundEnum);
    void StopSound(TypeSoundIngame soundEnum);
    void StopSound(Other soundEnum);
    template <class E>
    requires std::is_enum_v<E>
    void StopSound(E soundEnum) { NotSupported(static_cast<long long>(soundEnum)); }

    // "OnVibration" (absent 1) is 1.
    bool IsOnVibration() const;

  private:
    void OneShot(const SoundData::Clip& clip);
    void FadeMusicTo(float volume, std::function<void()> onComplete);
    [[noreturn]] static void NotSupported(long long value);

    // The one fade the music source carries.
    engine::tween::Tween musicFade_;
};
