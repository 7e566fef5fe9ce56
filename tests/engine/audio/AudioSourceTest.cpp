/*
 * Steps a world frame by frame and checks how a sound source keeps time, mixes, fades with
 * distance and cleans up. The fixture builds one speaker object and two silent clips, and the
 * tests read the source's state after a known number of frames. Frames last a sixtieth of a
 * second, so 15 of them are 0.25 s. The time scale and the listener volume are set through static
 * calls, not on the source. The last test repeats the timing with an opened audio device.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "tests/support/WorldTest.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {

// No sound device: these run the same path headless runs take.
class AudioSourceTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        half_ = AudioClip::Silent("half", 0.5f);
        tenth_ = AudioClip::Silent("tenth", 0.1f);
        source_ = engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
        // With this off, a test's sound begins only when the test calls Play, PlayOneShot or
        // enables the object itself.
        source_->playOnAwake = false;
    }
    // The fixture owns the clips and hands the source raw pointers from get().
    std::unique_ptr<AudioClip> half_, tenth_;
    AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, ClipPlaysForItsLengthThenStops) {
    source_->setClip(half_.get());
    source_->Play();
    EXPECT_TRUE(source_->isPlaying());
    Step(15);
    EXPECT_TRUE(source_->isPlaying());
    // The tolerance of 0.02 s is just over one frame (0.0167 s).
    EXPECT_NEAR(source_->time(), 0.25f, 0.02f);
    Step(13);  // 28 frames: just short of half a second
    EXPECT_TRUE(source_->isPlaying());
    // 31 frames make about 0.517 s, past the clip's 0.5 s. Reaching the end also puts time() back
    // to 0.
    Step(3);
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_EQ(source_->time(), 0.f);
}

TEST_F(AudioSourceTest, OneShotLeavesTheOwnClipPlaying) {
    source_->setClip(half_.get());
    source_->loop = true;
    source_->Play();
    source_->PlayOneShot(tenth_.get(), 0.5f);
    EXPECT_EQ(source_->oneShotCount(), 1);
    Step(10);  // past the one-shot's length
    EXPECT_EQ(source_->oneShotCount(), 0);
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_EQ(source_->clip(), half_.get());
    Step(60);  // a looping clip goes on past its length
    EXPECT_TRUE(source_->isPlaying());
    // 70 frames are about 1.167 s; after two full rounds of 0.5 s the position is near 0.167, so
    // time() wraps instead of growing.
    EXPECT_LT(source_->time(), 0.5f);
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndStopEndsEverything) {
    source_->setClip(half_.get());
    source_->Play();
    Step(6);
    source_->Pause();
    float at = source_->time();
    EXPECT_FALSE(source_->isPlaying());
    Step(60);
    // Exact equality is meant: a paused source must not creep forward even by one frame's worth.
    EXPECT_EQ(source_->time(), at);
    source_->UnPause();
    EXPECT_TRUE(source_->isPlaying());
    // Started after UnPause so that Stop has both the own clip and a one-shot to end.
    source_->PlayOneShot(tenth_.get());
    source_->Stop();
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_EQ(source_->oneShotCount(), 0);
}

TEST_F(AudioSourceTest, SoundsRunOnUnscaledTime) {
    // A scale of 0 freezes scaled time, yet the 0.1 s clip still ends within 10 frames (0.167 s).
    engine::Time::setTimeScale(0.f);
    source_->setClip(tenth_.get());
    source_->Play();
    Step(10);
    EXPECT_FALSE(source_->isPlaying());
    engine::Time::setTimeScale(1.f);
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakeStartsOnEnable) {
    source_->setClip(half_.get());
    source_->Play();
    source_->gameObject()->SetActive(false);
    EXPECT_FALSE(source_->isPlaying());
    // Set before the object is activated again, because enabling is the moment at which the flag
    // counts.
    source_->playOnAwake = true;
    source_->gameObject()->SetActive(true);
    EXPECT_TRUE(source_->isPlaying());
}

TEST_F(AudioSourceTest, DistanceFromTheListenerLowersSpatialVolume) {
    auto* listener = engine::GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
    source_->spatialBlend = 1.f;
    source_->minDistance = 2.f;
    source_->maxDistance = 20.f;
    // With distances 2 and 20, logarithmic volume is minDistance / distance: 2/4 = 0.5. Inside the
    // minimum it stays 1, and past the maximum it holds at 2/20 = 0.1. Linear falls to zero
    // instead: (20 - 11) / (20 - 2) = 0.5, and 30 gives 0.
    struct Case {
        float distance;
        engine::AudioRolloffMode mode;
        float volume;
    } cases[] = {
        {1.f, engine::AudioRolloffMode::Logarithmic, 1.f},
        {4.f, engine::AudioRolloffMode::Logarithmic, 0.5f},
        {40.f, engine::AudioRolloffMode::Logarithmic, 0.1f},
        {11.f, engine::AudioRolloffMode::Linear, 0.5f},
        {30.f, engine::AudioRolloffMode::Linear, 0.f},
    };
    for (const Case& c : cases) {
        source_->rolloffMode = c.mode;
        source_->transform()->setPosition(listener->transform()->position() + engine::Vec3(0, 0, c.distance));
        EXPECT_NEAR(source_->EffectiveVolume(), c.volume, 1e-4f) << c.distance;
    }
    // Sounds to the listener's right pan right.
    source_->transform()->setPosition(listener->transform()->position() + engine::Vec3(5, 0, 0));
    EXPECT_NEAR(source_->Pan(), 1.f, 1e-5f);
    source_->transform()->setPosition(listener->transform()->position() + engine::Vec3(-5, 0, 5));
    // The direction (-5, 0, 5) has a sideways share of -5 / 7.07, about -0.71, well under the
    // bound.
    EXPECT_LT(source_->Pan(), -0.5f);
    source_->mute = true;
    EXPECT_EQ(source_->EffectiveVolume(), 0.f);
    source_->mute = false;
    // Without spatial blend the distance no longer counts, so only the listener's volume of 0.5 is
    // left in the result.
    source_->spatialBlend = 0.f;
    engine::AudioListener::setVolume(0.5f);
    EXPECT_NEAR(source_->EffectiveVolume(), 0.5f, 1e-6f);
}

TEST_F(AudioSourceTest, ClipAtPointCleansUpAfterItself) {
    int before = engine::World::Get().objectCount();
    AudioSource::PlayClipAtPoint(tenth_.get(), {3, 0, 0}, 0.7f);
    EXPECT_EQ(engine::World::Get().objectCount(), before + 1);
    // The 0.1 s clip is over after 6 frames; the object made for it must then be gone without any
    // call from here.
    Step(10);
    EXPECT_EQ(engine::World::Get().objectCount(), before);
}

}  // namespace

namespace {

// The same timing through the mixer, on SDL's dummy driver (what CI under Xvfb gets).
TEST_F(AudioSourceTest, MixerOnTheDummyDriverKeepsTheSameTiming) {
    // SDL reads the driver name when its audio starts, so this has to come before Open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(engine::AudioDevice::Open());
    source_->setClip(half_.get());
    source_->Play();
    source_->PlayOneShot(tenth_.get());
    Step(10);
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_EQ(source_->oneShotCount(), 0);
    // 35 frames in total are about 0.583 s, past the end of the 0.5 s clip.
    Step(25);
    EXPECT_FALSE(source_->isPlaying());
    engine::AudioDevice::Close();
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
