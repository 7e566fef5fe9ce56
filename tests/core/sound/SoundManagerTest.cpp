/*
 * Exercises the game's sound manager in two ways. The first fixture assembles one by hand from
 * silent clips and separate sources for music, effects, footsteps and the end of the game, plus a
 * character's own source, so tests can tell from clip names, volumes and one-shot counts what was
 * played and where. Each test takes the first step itself, which leaves room to save settings
 * before the manager starts. The last test makes the manager from the real content and checks that
 * its clips and lists are complete.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Errors.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "tests/support/WorldTest.h"

// The level manager's match outcome, as the sound manager takes it.
enum class LevelResult { NotDecided = 0, Win = 1, Lose = 2 };

namespace {

using engine::AudioClip;
using engine::AudioSource;

// A sound manager put together as its template would be, with silent clips of distinct
// lengths, and a character with a source of its own.
class SoundManagerTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        OpenStore();
        SoundManager::PlayerRole() = nullptr;
        // This callback and the role query are static and would outlive the test, and this one
        // captures `this`, so both are cleared at teardown.
        SoundManager::FootStepStarted() = [this] { ++footStepsReported; };
        AtTearDown([] {
            SoundManager::FootStepStarted() = nullptr;
            SoundManager::PlayerRole() = nullptr;
        });

        engine::GameObject* root = engine::GameObject::Create("SoundManager");
        data = root->AddComponent<SoundData>();
        data->AudioClickBtn = Clip("click", 0.1f);
        data->AudioFootStepHuman = Clip("stepHuman", 0.5f);
        data->AudioFootStepZombie = Clip("stepZombie", 0.6f);
        data->AudioWin = Clip("win", 1.f);
        data->AudioLose = Clip("lose", 1.f);
        data->AudioSpinWheel = Clip("spin", 1.5f);
        data->AudioLobby = Clip("lobby", 4.f);
        data->AudioBgs = {Clip("bg0", 4.f), Clip("bg1", 4.f), Clip("bg2", 4.f)};
        // The order matters, as the list is read by index: human, monster, baby.
        data->JumpSounds = {Clip("jumpHuman", 0.2f), Clip("jumpMonster", 0.2f), Clip("jumpBaby", 0.2f)};
        // One swing and hit pair per role, with the role's number as the index and in the clip
        // names, so a name such as "swing3" tells which role was looked up.
        for (int role = 0; role <= static_cast<int>(Role::Daddy); ++role)
            data->AudioAttacks.push_back(
                {Clip("swing" + std::to_string(role), 0.3f), Clip("hit" + std::to_string(role), 0.2f)});
        data->AudiosHumanDie = {Clip("die0", 0.5f), Clip("die1", 0.5f)};
        data->AudioZombieDie = Clip("zombieDie", 0.5f);
        data->ObjectBroken = Clip("broken", 0.4f);
        data->ListAudioCollects = {Clip("coin", 0.2f), Clip("speed", 0.2f), Clip("key", 0.2f)};
        // Indexed by SoundManager::Other, so the order has to follow that enum.
        data->Others = {Clip("mine", 1.f), Clip("tpIn", 0.5f), Clip("tpOut", 0.5f), Clip("take", 0.3f)};
        data->AudioSingleKills = {Clip("good", 0.5f), Clip("great", 0.5f), Clip("perfect", 0.5f),
                                  Clip("total", 0.5f)};

        sound = root->AddComponent<SoundManager>();
        // The fields are wired before any frame runs, since the manager uses them when it starts.
        sound->soundData = data;
        sound->bgMusic = Source("Music", root);
        sound->fxSound = Source("Fx", root);
        sound->fxSoundFootStep = Source("FootStep", root);
        sound->fxSoundFootStep->loop = true;
        sound->endGameSound = Source("EndGame", root);
        character = Source("Character", nullptr);
    }

    AudioClip* Clip(const std::string& name, float seconds) {
        // The vector owns the clips. When it grows, only the owning pointers move, so the raw
        // pointers handed out earlier stay valid.
        clips.push_back(AudioClip::Silent(name, seconds));
        return clips.back().get();
    }
    AudioSource* Source(const std::string& name, engine::GameObject* parent) {
        auto* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
        auto* s = go->AddComponent<AudioSource>();
        // Nothing plays by itself, so a playing source means that the manager started it.
        s->playOnAwake = false;
        return s;
    }
    std::string ClipName(const AudioSource* s) const { return s->clip() ? s->clip()->name() : "none"; }

    std::vector<std::unique_ptr<AudioClip>> clips;
    SoundData* data = nullptr;
    SoundManager* sound = nullptr;
    AudioSource* character = nullptr;
    int footStepsReported = 0;
};

TEST_F(SoundManagerTest, StartFollowsTheSavedSettings) {
    auto* playerData = engine::GameObject::Create("PlayerData")->AddComponent<PlayerDataManager>();
    // Saved before the first step, because the manager reads the settings as it starts.
    playerData->SetSoundSetting(false);
    playerData->SetMusicSetting(true);
    Step();
    EXPECT_EQ(sound->fxSound->volume, 0.f);
    EXPECT_TRUE(sound->fxSound->mute);
    EXPECT_EQ(sound->fxSoundFootStep->volume, 0.f);
    EXPECT_TRUE(sound->fxSoundFootStep->mute);
    // bgVol is the level that the music fades towards, kept apart from the source's current
    // volume.
    EXPECT_EQ(sound->bgVol, 1.f);
    EXPECT_FALSE(sound->bgMusic->mute);

    // No frame is stepped after this, so the setting must act on the source at once and not
    // through a fade.
    sound->SettingMusic(false);
    EXPECT_EQ(sound->bgVol, 0.f);
    EXPECT_EQ(sound->bgMusic->volume, 0.f);
    EXPECT_TRUE(sound->bgMusic->mute);
    sound->SettingFxSound(true);
    EXPECT_EQ(sound->fxSound->EffectiveVolume(), 1.f);
}

TEST_F(SoundManagerTest, FootstepsStartOnceAndStop) {
    Step();
    AudioSource* steps = sound->fxSoundFootStep.get();
    sound->PlayFootStep(data->AudioFootStepZombie.get());
    Step(40);  // past the clip's end: the loop goes on
    // Two more requests, by different routes, arrive while the loop runs. Both must be ignored,
    // which the unchanged clip and the single report show.
    sound->PlayFootStep(data->AudioFootStepHuman.get());
    sound->PlayFxSound(SoundManager::GameSound::Footstep);
    EXPECT_TRUE(steps->isPlaying());
    EXPECT_EQ(ClipName(steps), "stepZombie");  // neither restarted nor changed
    EXPECT_EQ(footStepsReported, 1);

    sound->StopSound(SoundManager::GameSound::Footstep);
    EXPECT_FALSE(steps->isPlaying());
    EXPECT_FALSE(sound->isPlayFootStep);
    sound->StopFootStep();  // stopping again is harmless
    Step();
    EXPECT_FALSE(steps->isPlaying());
}

TEST_F(SoundManagerTest, FootstepClipFollowsThePlayersRole) {
    Step();
    struct Case {
        std::optional<Role> player;
        const char* clip;
    };
    // With no player known, the human step is the fallback.
    for (const Case& c : {Case{std::nullopt, "stepHuman"}, Case{Role::NextBot, "stepZombie"},
                          Case{Role::Sword, "stepHuman"}, Case{Role::Blue, "stepHuman"}}) {
        // The callback holds a reference to the loop's case, so it may only be used while the loop
        // runs.
        SoundManager::PlayerRole() = [&c] { return c.player; };
        sound->PlayFootStep();
        EXPECT_EQ(ClipName(sound->fxSoundFootStep.get()), c.clip);
        EXPECT_TRUE(sound->fxSoundFootStep->isPlaying());
        // A running loop ignores new requests, so without this stop the next case would still find
        // the previous clip.
        sound->StopFootStep();
    }
}

TEST_F(SoundManagerTest, MusicFadesInOverOneSecond) {
    Step();
    sound->PlayFxSound(SoundManager::GameSound::Lobby);
    AudioSource* music = sound->bgMusic.get();
    EXPECT_EQ(ClipName(music), "lobby");
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->isPlaying());
    // The fade begins from silence in the same call, before any frame has passed.
    EXPECT_EQ(music->volume, 0.f);
    Step(30);  // half way, on the fade's curve
    // The bounds are wide because the fade is not linear, so half the time need not mean half the
    // volume.
    EXPECT_GT(music->volume, 0.2f);
    EXPECT_LT(music->volume, 0.9f);
    // 62 frames in all, two more than the 60 that make up one second.
    Step(32);
    EXPECT_FLOAT_EQ(music->volume, 1.f);
}

TEST_F(SoundManagerTest, StoppedMusicFadesOutAndThenStops) {
    Step();
    sound->PlayBGM(1);
    // 70 frames outlast the one-second fade-in, so the fade-out starts from full volume.
    Step(70);
    AudioSource* music = sound->bgMusic.get();
    sound->StopSound(SoundManager::GameSound::BGM);
    Step(30);
    // The source keeps playing while it fades and is stopped only at the end, otherwise the music
    // would cut off.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_GT(music->volume, 0.1f);
    EXPECT_LT(music->volume, 0.8f);
    Step(32);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume, 0.f);
}

TEST_F(SoundManagerTest, ANewTrackReplacesTheStopFadeAndKeepsPlaying) {
    Step();
    sound->PlayFxSound(SoundManager::GameSound::Lobby);
    Step(70);
    sound->StopSound(SoundManager::GameSound::Lobby);
    // Requested in the same frame as the stop, so the fade-out is still pending. If it were left
    // running, it would silence and stop the new track a second later.
    sound->PlayFxSound(SoundManager::GameSound::BGM);
    AudioSource* music = sound->bgMusic.get();
    EXPECT_EQ(music->volume, 0.f);
    // The choice among the background tracks is left open, so only the name's prefix is checked.
    EXPECT_EQ(ClipName(music).rfind("bg", 0), 0u);
    // Three seconds, well past the point where the old fade-out would have ended.
    Step(180);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume, 1.f);
}

TEST_F(SoundManagerTest, MusicOffKeepsNewTracksSilent) {
    engine::GameObject::Create("PlayerData")->AddComponent<PlayerDataManager>()->SetMusicSetting(false);
    Step();
    sound->PlayBGM(0);
    // Longer than the fade, so this shows that the fade itself aims at zero.
    Step(90);
    EXPECT_EQ(sound->bgMusic->EffectiveVolume(), 0.f);
}

TEST_F(SoundManagerTest, EffectsOffSilencesEveryEffectHitsIncluded) {
    Step();
    sound->SettingFxSound(false);
    character->volume = 1.f;  // whatever the character's source last had

    sound->PlaySoundButton();
    sound->PlayFxSound(LevelResult::Win);
    // The sounds are still started and counted; they are only inaudible.
    EXPECT_EQ(sound->fxSound->oneShotCount(), 2);
    EXPECT_EQ(sound->fxSound->EffectiveVolume(), 0.f);

    sound->PlayWeaponSound(Role::Bat, true, character);
    // A hit is played as a one-shot, while the swing below becomes the source's clip, hence the
    // two different checks.
    EXPECT_EQ(character->oneShotCount(), 1);
    EXPECT_EQ(character->EffectiveVolume(), 0.f);

    // Raised again before each call, so that a silent result can only come from that call.
    character->volume = 1.f;
    sound->PlayWeaponSound(Role::Sword, false, character);
    EXPECT_EQ(ClipName(character), "swing3");
    EXPECT_EQ(character->EffectiveVolume(), 0.f);

    character->volume = 1.f;
    sound->PlayJumpSound(Role::Human, character);
    EXPECT_EQ(character->EffectiveVolume(), 0.f);
    character->volume = 1.f;
    sound->PlayDeadSound(false, character);
    EXPECT_EQ(character->EffectiveVolume(), 0.f);
    sound->PlayFootStep();
    EXPECT_EQ(sound->fxSoundFootStep->EffectiveVolume(), 0.f);

    // Back on: the next hit is heard.
    sound->SettingFxSound(true);
    sound->PlayWeaponSound(Role::Bat, true, character);
    // The source was left silent by the calls above, so playing the hit must also restore its
    // volume.
    EXPECT_EQ(character->EffectiveVolume(), 1.f);
    // The first hit is still counted, because no frame has passed since it was played.
    EXPECT_EQ(character->oneShotCount(), 2);
}

TEST_F(SoundManagerTest, CharacterSoundsPickTheirClips) {
    Step();
    struct Case {
        Role role;
        const char* clip;
    };
    // Baby has a jump of its own, NextBot and Daddy share the monster's, and the human roles tried
    // here share the human one.
    for (const Case& c :
         {Case{Role::Human, "jumpHuman"}, Case{Role::Sniper, "jumpHuman"}, Case{Role::Baby, "jumpBaby"},
          Case{Role::NextBot, "jumpMonster"}, Case{Role::Daddy, "jumpMonster"}}) {
        sound->PlayJumpSound(c.role, character);
        EXPECT_EQ(ClipName(character), c.clip);
        EXPECT_TRUE(character->isPlaying());
    }
    sound->PlayDeadSound(false, character);
    EXPECT_EQ(ClipName(character), "zombieDie");
    sound->PlayDeadSound(true, character);
    // Either of the two human death clips may be picked. "zombieDie" would not pass, as it does
    // not begin with "die".
    EXPECT_EQ(ClipName(character).rfind("die", 0), 0u);
    sound->PlayFxSound(SoundManager::Other::WeaponTake, character);
    EXPECT_EQ(ClipName(character), "take");
}

TEST_F(SoundManagerTest, SoundIdsPlayWhereTheyBelong) {
    Step();
    // A breakable's sound goes to the shared source, not to the one given.
    sound->PlayFxSound(SoundManager::BreakableObjectSound::stone, character);
    EXPECT_EQ(sound->fxSound->oneShotCount(), 1);
    EXPECT_EQ(character->oneShotCount(), 0);
    EXPECT_FALSE(character->isPlaying());

    sound->PlayFxSound(TypeSoundIngame::COLLECT_KEY);
    sound->PlayFxSound(Congratulation::SingleKill::TOTAL);
    sound->PlayFxSound(SoundManager::GameSound::Spin);
    // The stone, the key, TOTAL and the spin each add one, and no frame passes in which one could
    // end.
    EXPECT_EQ(sound->fxSound->oneShotCount(), 4);
    sound->StopSound(SoundManager::GameSound::Spin);
    // Stopping one sound stops the whole shared source, so the other three one-shots go with it.
    EXPECT_EQ(sound->fxSound->oneShotCount(), 0);

    // Unlike the one-shots above, this becomes the source's clip, so ClipName can identify it.
    sound->PlayFxSound(SoundManager::Other::TeleportIn);
    EXPECT_EQ(ClipName(sound->fxSound.get()), "tpIn");
    // The id differs from the one playing, yet the sound stops, because both use the shared
    // effects source.
    sound->StopSound(SoundManager::Other::MineExplode);
    EXPECT_FALSE(sound->fxSound->isPlaying());
}

TEST_F(SoundManagerTest, UnsupportedIdsAndIndicesAreErrors) {
    Step();
    // Two kinds of error are kept apart: out_of_range for an id or index of a known kind that has
    // no sound here, invalid_argument for a kind of id that the call does not take at all.
    EXPECT_THROW(sound->PlayFxSound(LevelResult::NotDecided), std::out_of_range);
    EXPECT_THROW(sound->PlayFxSound(TypeSoundIngame::NONE), std::out_of_range);
    // The fixture leaves adlibKills empty, so even index 0 is out of range.
    EXPECT_THROW(sound->PlayKillAdlibSound(0), std::out_of_range);
    EXPECT_THROW(sound->StopSound(SoundManager::GameSound::BGM_BOSS), std::out_of_range);
    EXPECT_THROW(sound->StopSound(SoundManager::Other::TeleportOut), std::out_of_range);
    try {
        sound->PlayFxSound(Role::M16);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        // The message carries the id's number, not its name.
        EXPECT_STREQ(e.what(), "4 is not supported");
    }
    EXPECT_THROW(sound->StopSound(SoundManager::Cinematic::GateOpen), std::invalid_argument);
    EXPECT_THROW(sound->PlayFxSound(Role::M16, character), std::invalid_argument);
}

}  // namespace

namespace {

// Adds nothing to the base, since here the template supplies the sources and clips that the other
// fixture makes by hand.
class SoundManagerTemplateTest : public testsupport::WorldTest {};

TEST_F(SoundManagerTemplateTest, MadeFromItsTemplateWithEveryClipRole) {
    // Must come before Instance(), which makes the manager from the content under this root.
    engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
    // The error count is global, so it is cleared to cover only the making of the manager.
    engine::Errors::Reset();
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(engine::Errors::Count(), 0);
    // An assertion and not an expectation, as soundData is dereferenced below.
    ASSERT_NE(sound->soundData.get(), nullptr);
    for (AudioSource* s : {sound->bgMusic.get(), sound->fxSound.get(), sound->fxSoundFootStep.get(),
                           sound->endGameSound.get()})
        ASSERT_NE(s, nullptr);
    EXPECT_TRUE(sound->fxSoundFootStep->loop);

    const SoundData& d = *sound->soundData;
    for (const SoundData::Clip* c :
         {&d.AudioClickBtn, &d.AudioFootStepHuman, &d.AudioFootStepZombie, &d.AudioRevive,
          &d.AudioReward,   &d.AudioSpinWheel,     &d.AudioStartCrewmate,  &d.AudioStartImpostor,
          &d.AudioWin,      &d.AudioLose,          &d.AudioLobby,          &d.AudioOverTime,
          &d.reloadGun,     &d.AudioZombieTurn,    &d.AudioZombieDie,      &d.ObjectBroken,
          &d.DoorOpen,      &d.ElevOpen,           &d.ElevClose,           &d.ElevRun,
          &d.BreakLaptop,   &d.BreakToilet,        &d.BombExplode,         &d.missonSucessful,
          &d.missionFailed})
        EXPECT_NE(c->get(), nullptr);
    // Every list as long as the ids that index it.
    EXPECT_EQ(d.CinematicAudioClips.size(), 3u);
    EXPECT_EQ(d.AudioSingleKills.size(), 4u);
    EXPECT_EQ(d.AudioMultiKills.size(), 3u);
    EXPECT_EQ(d.JumpSounds.size(), 3u);
    // The role's number is the index, so the list has to reach Daddy, the highest one used: its
    // number plus one entries.
    EXPECT_EQ(d.AudioAttacks.size(), static_cast<size_t>(Role::Daddy) + 1);
    EXPECT_EQ(d.ListAudioCollects.size(), 3u);
    EXPECT_EQ(d.adlibKills.size(), 6u);
    EXPECT_EQ(d.adlibDies.size(), 3u);
    EXPECT_EQ(d.adlibAlert.size(), 2u);
    EXPECT_EQ(d.Others.size(), 4u);
    // Only a minimum, as the number of background tracks may vary but at least one is needed to
    // choose from.
    EXPECT_GE(d.AudioBgs.size(), 1u);
    for (const auto* list :
         {&d.AudioBgs, &d.CinematicAudioClips, &d.AudioSingleKills, &d.AudioMultiKills, &d.JumpSounds,
          &d.AudiosHumanDie, &d.ListAudioCollects, &d.adlibKills, &d.adlibDies, &d.adlibAlert, &d.Others})
        for (const SoundData::Clip& c : *list)
            EXPECT_NE(c.get(), nullptr);
    for (const SoundData::WeaponSound& w : d.AudioAttacks) {
        EXPECT_NE(w.swing.get(), nullptr);
        EXPECT_NE(w.hit.get(), nullptr);
    }
    // A gun and a monster do not sound alike.
    EXPECT_NE(d.AudioAttacks[static_cast<size_t>(Role::M16)].hit.get(),
              d.AudioAttacks[static_cast<size_t>(Role::NextBot)].hit.get());

    Step();
    sound->PlayFxSound(SoundManager::GameSound::Lobby);
    EXPECT_TRUE(sound->bgMusic->isPlaying());
    // The manager belongs to the kept scene and not to the current one, so that it can last across
    // scene changes.
    EXPECT_EQ(sound->gameObject()->scene(), engine::SceneManager::KeptScene());
}

}  // namespace
