/*
 * Plays keyframed scale and alpha on a marker and checks blending between keys, completion,
 * looping, time scale and tracks. SetUp() parses two animations, and OnLoaded() has to follow
 * Reflect() to put their keys in order. A listener writes each completion into a list that the
 * tests compare.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/MarkerAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "tests/support/WorldTest.h"

using namespace engine;

namespace {

class MarkerAnimationTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        World::Get().Step();
        set_ = std::make_unique<MarkerAnimationSet>();
        // The keys of appear are listed with 0.5 before 0, so its starting alpha of 0 depends on
        // the sort.
        Json j = Json::parse(R"({"animations": [
            {"name": "appear", "duration": 1,
             "keys": [ {"time": 0.5, "scale": [1, 1], "alpha": 1}, {"time": 0, "scale": [0, 0], "alpha": 0} ]},
            {"name": "pulse", "duration": 0.5, "keys": [ {"time": 0, "scale": [1, 1]}, {"time": 0.5, "scale": [2, 2]} ]}
        ]})");
        Reflector r(Reflector::Mode::Load, &j);
        set_->Reflect(r);
        ASSERT_TRUE(r.ok()) << r.ErrorText();
        set_->OnLoaded();
        marker_ = GameObject::Create("Indicator")->AddComponent<MarkerAnimation>();
        marker_->setAnimations(set_.get());
        marker_->AddCompleteListener([this](int track, const std::string& name) {
            // Track and name are joined, so appear finishing on track 0 reads 0:appear.
            completed_.push_back(std::to_string(track) + ":" + name);
        });
    }
    std::unique_ptr<MarkerAnimationSet> set_;
    MarkerAnimation* marker_ = nullptr;
    std::vector<std::string> completed_;
};

TEST_F(MarkerAnimationTest, PlaysKeyframesOnceAndCompletes) {
    marker_->Initialize();
    EXPECT_TRUE(marker_->initialized());
    ASSERT_TRUE(marker_->SetAnimation(0, "appear", false));
    EXPECT_EQ(marker_->alpha(), 0.f);  // keys were sorted on load
    Step(15);                          // 0.25 s: half way to the second key
    EXPECT_NEAR(marker_->scale().x, 0.5f, 0.02f);
    EXPECT_NEAR(marker_->alpha(), 0.5f, 0.02f);
    EXPECT_NEAR(marker_->transform()->localScale().y, 0.5f, 0.02f);
    EXPECT_TRUE(completed_.empty());
    // 75 frames in all are 1.25 s, past the duration of 1 s. The last key sits at 0.5 s and its
    // scale of 1 holds from there on.
    Step(60);
    ASSERT_EQ(completed_.size(), 1u);
    EXPECT_EQ(completed_[0], "0:appear");
    EXPECT_EQ(marker_->scale().x, 1.f);
}

TEST_F(MarkerAnimationTest, LoopsTimeScaleAndTracks) {
    marker_->timeScale = 2;
    ASSERT_TRUE(marker_->SetAnimation(0, "appear", false));
    // 31 frames at double speed advance the animation by 62/60 s, just over its length.
    Step(31);  // a 1 s animation at twice the speed
    EXPECT_EQ(completed_.size(), 1u);

    marker_->timeScale = 1;
    ASSERT_TRUE(marker_->SetAnimation(1, "pulse", true));
    // 1.5 s is three rounds of the 0.5 s pulse.
    Step(90);
    EXPECT_EQ(completed_.size(), 1u);  // loops never complete
    EXPECT_EQ(marker_->currentAnimation(1), "pulse");
    EXPECT_GE(marker_->scale().x, 1.f);  // the higher track wins
    marker_->ClearTrack(1);
    EXPECT_EQ(marker_->currentAnimation(1), "");
    // An unknown name is refused and leaves the track alone, which still reports appear although
    // it has completed.
    EXPECT_FALSE(marker_->SetAnimation(0, "vanish", false));
    EXPECT_EQ(marker_->currentAnimation(0), "appear");
}

}  // namespace
