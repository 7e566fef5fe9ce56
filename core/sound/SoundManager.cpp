/*
 * Every sound request ends on an audio source held in a field or passed in by the caller, with its
 * clip looked up in soundData. Effects on the shared source go through OneShot, music goes through
 * PlayBGM and FadeMusicTo, and footsteps have a source and a running flag of their own. The
 * sound-id overloads translate an enum value into one of these paths and throw for a value they
 * have no sound for. Start must run first to apply the saved settings, since later plays read
 * bgVol and the volume of fxSound as the current settings.
 */
#include "core/sound/SoundManager.h"

#include <stdexcept>
#include <string>

#include "core/data/PlayerDataManager.h"
#include "core/helpers/EnumUti.h"
#include "engine/base/Random.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Tweens.h"

namespace {
// Length of a music fade, in or out, whatever volume it starts from.
constexpr float kFadeSeconds = 1.f;
}

// Returns a reference to a function-local static, so another module installs its callback by
// assigning to the result. The static is built on the first call, which makes it usable during
// start-up whatever the initialisation order.
std::function<std::optional<Role>()>& SoundManager::PlayerRole() {
    static std::function<std::optional<Role>()> role;
    return role;
}

// Same pattern as PlayerRole: one shared slot, empty until someone assigns it, so callers test it
// before the call.
std::function<void()>& SoundManager::FootStepStarted() {
    static std::function<void()> started;
    return started;
}

// bgVol and isPlayFootStep are left out because they are run-time state: Start sets both.
void SoundManager::Reflect(engine::Reflector& r) {
    Singleton<SoundManager>::Reflect(r);
    r.Field("soundData", soundData);
    r.Field("bgMusic", bgMusic);
    r.Field("fxSound", fxSound);
    r.Field("fxSoundFootStep", fxSoundFootStep);
    r.Field("endGameSound", endGameSound);
}

void SoundManager::Start() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    SettingFxSound(data ? data->GetSoundSetting() : true);
    SettingMusic(data ? data->GetMusicSetting() : true);
    // Clears the flag so that the first PlayFootStep is not taken for a repeat.
    isPlayFootStep = false;
}

// ---- settings ----

void SoundManager::SettingFxSound(bool isOn) {
    // Either source may be missing, and the other is still set.
    for (engine::AudioSource* source : {fxSound.get(), fxSoundFootStep.get()}) {
        if (source == nullptr) continue;
        // The volume matters beyond these two sources: PlayFxSound and PlayWeaponSound copy it
        // from fxSound to the source they are given. Muting alone would leave those sources
        // audible. They pick up a change at their next play.
        source->volume = isOn ? 1.f : 0.f;
        source->mute = !isOn;
    }
}

void SoundManager::SettingMusic(bool isOn) {
    // Recorded even without a music source, because PlayBGM uses it as the target of its fade.
    // With music off the target is 0, so a new track still starts but runs silently.
    bgVol = isOn ? 1.f : 0.f;
    if (engine::AudioSource* music = bgMusic.get()) {
        music->volume = bgVol;
        music->mute = !isOn;
    }
}

// ---- music ----

void SoundManager::FadeMusicTo(float volume, std::function<void()> onComplete) {
    engine::AudioSource* music = bgMusic.get();
    if (music == nullptr) return;
    // Two fades at once would both write the volume, so the previous one ends before the new one
    // starts.
    musicFade_.Kill();
    // The tween's callbacks hold a Ref and test it at each step, so a source destroyed in mid-fade
    // reads as 0 and is not written to.
    engine::Ref<engine::AudioSource> source = music;
    musicFade_ = engine::tween::To<float>([source] { return source ? source->volume : 0.f; },
                                          [source](const float& v) {
                                              if (source) source->volume = v;
                                          },
                                          volume, kFadeSeconds, music);
    if (onComplete) musicFade_.OnComplete(std::move(onComplete));
}

void SoundManager::PlayBGM(engine::AudioClip* clip) {
    engine::AudioSource* music = bgMusic.get();
    if (music == nullptr) return;
    // The order matters: the volume drops to 0 before Play, so a new track rises from silence
    // instead of starting at the level of the previous one. With music on, it goes from 0 to 1
    // over kFadeSeconds.
    music->loop = true;
    music->setClip(clip);
    music->volume = 0.f;
    FadeMusicTo(bgVol, nullptr);
    music->Play();
}

void SoundManager::PlayBGM(int index) {
    // at() throws for an index outside the list, before the music source is touched.
    PlayBGM(soundData->AudioBgs.at(index).get());
}

// ---- effects on the shared source ----

void SoundManager::OneShot(const SoundData::Clip& clip) {
    if (engine::AudioSource* source = fxSound.get()) source->PlayOneShot(clip.get());
}

void SoundManager::PlaySoundButton() {
    OneShot(soundData->AudioClickBtn);
}

void SoundManager::PlayMissionSucessSound() {
    OneShot(soundData->missonSucessful);
}

void SoundManager::PlaySoundWinCrewmate() {
    OneShot(soundData->AudioWin);
}

// Plays AudioLose; the LevelResult overload comes here for a lost match.
void SoundManager::PlaySoundWinImposter() {
    OneShot(soundData->AudioLose);
}

void SoundManager::PlaySoundSpin() {
    OneShot(soundData->AudioSpinWheel);
}

void SoundManager::PlayGunReloadSound() {
    OneShot(soundData->reloadGun);
}

void SoundManager::PlayOpenDoorSound() {
    OneShot(soundData->DoorOpen);
}

void SoundManager::PlayOpenElevatorSound() {
    OneShot(soundData->ElevOpen);
}

void SoundManager::PlayCloseElevatorSound() {
    OneShot(soundData->ElevClose);
}

// The index counts from 0 and is checked by at(), as in the two methods that follow.
void SoundManager::PlayKillAdlibSound(int index) {
    OneShot(soundData->adlibKills.at(index));
}

void SoundManager::PlayDieAdlibSound(int index) {
    OneShot(soundData->adlibDies.at(index));
}

void SoundManager::PlayAlertAdlibSound(int index) {
    OneShot(soundData->adlibAlert.at(index));
}

void SoundManager::PlaySoundReward() {
    OneShot(soundData->AudioReward);
}

void SoundManager::PlaySoundBreakLaptop() {
    OneShot(soundData->BreakLaptop);
}

void SoundManager::PlaySoundBombExlode() {
    OneShot(soundData->BombExplode);
}

void SoundManager::PlaySoundOverTime() {
    OneShot(soundData->AudioOverTime);
}

void SoundManager::PlaySoundCollectible(int typeSound) {
    // Sound numbers start at 1 and list positions at 0, so 3 plays entry 2. A 0 gives -1, which
    // the cast turns into a huge size_t, and at() throws.
    OneShot(soundData->ListAudioCollects.at(static_cast<size_t>(typeSound - 1)));
}

void SoundManager::PlayFxSound(engine::AudioClip* clip) {
    if (engine::AudioSource* source = fxSound.get()) source->PlayOneShot(clip);
}

void SoundManager::PlayElevatorRunSound() {
    OneShot(soundData->ElevRun);
}

void SoundManager::PlayMissionFailSound() {
    OneShot(soundData->missionFailed);
}

void SoundManager::PlaySoundRevive() {
    OneShot(soundData->AudioRevive);
}

void SoundManager::PlaySoundStartCrewmate() {
    OneShot(soundData->AudioStartCrewmate);
}

void SoundManager::PlaySoundStartImpostor() {
    OneShot(soundData->AudioStartImpostor);
}

void SoundManager::PlaysoundBreakToilet() {
    OneShot(soundData->BreakToilet);
}

// The source is shared, so this is not limited to the effect the caller has in mind.
void SoundManager::StopFxSound() {
    if (engine::AudioSource* source = fxSound.get()) source->Stop();
}

// ---- effects on another source ----

void SoundManager::PlayFxSound(engine::AudioClip* clip, engine::AudioSource* source) {
    if (source == nullptr) return;
    // The effects setting governs every source through the shared source's volume.
    source->volume = fxSound ? fxSound->volume : 1.f;
    // Unlike a one-shot, this replaces the source's clip, so a source carries one such sound at a
    // time.
    source->setClip(clip);
    source->Play();
}

void SoundManager::PlayWeaponSound(Role role, bool isHit, engine::AudioSource* source) {
    // The role's numeric value is the position in AudioAttacks, so the list must follow the order
    // of the Role enum. The lookup comes before the source check, so a role without an entry
    // throws even when source is null.
    const SoundData::WeaponSound& sound = soundData->AudioAttacks.at(static_cast<size_t>(role));
    if (!isHit) {
        PlayFxSound(sound.swing.get(), source);
        return;
    }
    if (source == nullptr) return;
    // A hit is a one-shot over whatever the source plays, at the effects volume too.
    source->volume = fxSound ? fxSound->volume : 1.f;
    source->PlayOneShot(sound.hit.get());
}

void SoundManager::PlayDeadSound(bool isHuman, engine::AudioSource* source) {
    if (isHuman) {
        const auto& clips = soundData->AudiosHumanDie;
        // Picks one of the human death clips at random. With an empty list at() throws, whatever
        // index was drawn.
        int index = engine::Random::Range(0, static_cast<int>(clips.size()));
        PlayFxSound(clips.at(static_cast<size_t>(index)).get(), source);
    } else {
        PlayFxSound(soundData->AudioZombieDie.get(), source);
    }
}

void SoundManager::PlayJumpSound(Role role, engine::AudioSource* source) {
    // JumpSounds holds three entries in a fixed order: 0 for human roles, 2 for Baby, 1 for the
    // remaining roles. The human test comes first and decides before Baby is considered.
    size_t index = EnumUti::IsHuman(role) ? 0 : role == Role::Baby ? 2 : 1;
    PlayFxSound(soundData->JumpSounds.at(index).get(), source);
}

void SoundManager::PlaySoundZombieTransformation(engine::AudioSource* source) {
    PlayFxSound(soundData->AudioZombieTurn.get(), source);
}

void SoundManager::PlaySoundZombieDie(engine::AudioSource* source) {
    PlayFxSound(soundData->AudioZombieDie.get(), source);
}

// ---- footsteps ----

void SoundManager::PlayFootStep(engine::AudioClip* clip) {
    // Callers may ask again while the player walks; a repeat returns here, so the clip does not
    // restart and FootStepStarted is not told twice. StopFootStep opens the way for the next
    // start.
    if (isPlayFootStep) return;
    isPlayFootStep = true;
    // The outer test is for an installed callback, the inner optional for an existing player. If
    // either is missing, the human clip is chosen.
    std::optional<Role> player = PlayerRole() ? PlayerRole()() : std::nullopt;
    engine::AudioClip* chosen = player && *player == Role::NextBot ? soundData->AudioFootStepZombie.get()
                                                                   : soundData->AudioFootStepHuman.get();
    if (clip != nullptr) chosen = clip;
    if (engine::AudioSource* steps = fxSoundFootStep.get()) {
        steps->setClip(chosen);
        steps->Play();
    }
    if (FootStepStarted()) FootStepStarted()();
}

void SoundManager::StopFootStep() {
    if (engine::AudioSource* steps = fxSoundFootStep.get()) steps->Stop();
    // Reset even without a source, because PlayFootStep sets the flag without one too.
    isPlayFootStep = false;
}

// ---- by sound id ----

void SoundManager::PlayFxSound(Congratulation::SingleKill soundEnum) {
    OneShot(soundData->AudioSingleKills.at(static_cast<size_t>(soundEnum)));
}

void SoundManager::PlayFxSound(Congratulation::MultiKill soundEnum) {
    OneShot(soundData->AudioMultiKills.at(static_cast<size_t>(soundEnum)));
}

void SoundManager::PlayFxSound(LevelResult soundEnum) {
    // SoundManager.h only declares LevelResult, so the cases use its numbers. An undecided match,
    // 0, has no sound and throws.
    switch (static_cast<int>(soundEnum)) {
        case 1:  // Win
            PlaySoundWinCrewmate();
            return;
        case 2:  // Lose
            PlaySoundWinImposter();
            return;
        default:
            throw std::out_of_range("SoundManager: no sound for the level result " +
                                    std::to_string(static_cast<int>(soundEnum)));
    }
}

void SoundManager::PlayFxSound(GameSound soundEnum) {
    switch (soundEnum) {
        case GameSound::BGM:
        case GameSound::BGM_BONUS:
        case GameSound::BGM_BONUS_2:
            // The three ids share one pool: each request draws a track from AudioBgs, so the id
            // does not determine which one plays.
            PlayBGM(engine::Random::Range(0, static_cast<int>(soundData->AudioBgs.size())));
            return;
        case GameSound::BGM_BOSS:
            // The literal 0 selects the int overload, an exact match, rather than the clip
            // pointer. The boss track is thus the first entry of AudioBgs, which the random draw
            // above can also pick.
            PlayBGM(0);
            return;
        case GameSound::Footstep:
            PlayFootStep(nullptr);
            return;
        case GameSound::Spin:
            PlaySoundSpin();
            return;
        case GameSound::Lobby:
            PlayBGM(soundData->AudioLobby.get());
            return;
    }
    // Reached by a value outside the enumerators, for example one cast from an integer.
    NotSupported(static_cast<long long>(soundEnum));
}

void SoundManager::PlayFxSound(BreakableObjectSound, engine::AudioSource*) {
    // Every breakable sounds the same, on the shared source.
    OneShot(soundData->ObjectBroken);
}

void SoundManager::PlayFxSound(Other soundEnum, engine::AudioSource* source) {
    PlayFxSound(soundData->Others.at(static_cast<size_t>(soundEnum)).get(), source);
}

void SoundManager::PlayFxSound(Cinematic soundEnum, engine::AudioSource* source) {
    PlayFxSound(soundData->CinematicAudioClips.at(static_cast<size_t>(soundEnum)).get(), source);
}

void SoundManager::StopSound(GameSound soundEnum) {
    switch (soundEnum) {
        case GameSound::BGM:
        case GameSound::Lobby: {
            // Music is faded to 0 before it stops, to avoid an abrupt cut. The callback holds its
            // own Ref, as the source may be gone a second later.
            engine::Ref<engine::AudioSource> music = bgMusic;
            FadeMusicTo(0.f, [music] {
                if (music) music->Stop();
            });
            return;
        }
        case GameSound::Footstep:
            StopFootStep();
            return;
        case GameSound::Spin:
            StopFxSound();
            return;
        default:
            throw std::out_of_range("SoundManager: the game sound " +
                                    std::to_string(static_cast<int>(soundEnum)) + " cannot be stopped");
    }
}

void SoundManager::StopSound(LevelResult) {
    StopFxSound();
}

void SoundManager::StopSound(WeaponType) {
    StopFxSound();
}

void SoundManager::StopSound(TypeSoundIngame) {
    StopFxSound();
}

void SoundManager::StopSound(Other soundEnum) {
    // Stops the shared source, where the overload without a source argument plays this sound.
    if (soundEnum == Other::MineExplode) {
        StopFxSound();
        return;
    }
    throw std::out_of_range("SoundManager: the sound " + std::to_string(static_cast<int>(soundEnum)) +
                            " cannot be stopped");
}

bool SoundManager::IsOnVibration() const {
    // Read from the store at each call, so a changed setting counts at once.
    return engine::PlayerPrefs::GetInt("OnVibration", 1) == 1;
}

// The enum templates in the header end here for types without an overload of their own; long long
// lets them share one function.
void SoundManager::NotSupported(long long value) {
    throw std::invalid_argument(std::to_string(value) + " is not supported");
}
