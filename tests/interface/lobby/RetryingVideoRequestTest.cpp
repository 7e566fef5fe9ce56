// The one retrying rewarded-video request of the shop items, the wheel and the gift box, on
// the test ad network: how many requests go out, what the player is told, what pays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/WaitingCanvas.h"
#include "engine/scene/GameObject.h"
#include "interface/lobby/RetryingVideoRequest.h"
#include "tests/services/AdsTestSupport.h"

namespace {

using Names = std::vector<std::string>;

// What the request runs on.
class Host : public engine::Component {};

class RetryingVideoRequestTest : public servicestest::AdsTest {
  protected:
    // Frames of 1/8 s.
    void Frames(int n) {
        // The clock moves before the world steps, so code run in a frame already reads that
        // frame's time. Frames(20) is 20 x 0.125 = 2.5 s, half a second past the two seconds of
        // retrying.
        for (int i = 0; i < n; ++i) {
            clock->Advance(0.125);
            engine::World::Get().Step();
        }
    }
    int Requests() const {
        // Adds every show, of whatever unit, to the loads of an interstitial. Loads of a rewarded
        // video are left out of the number.
        int n = static_cast<int>(ads->shows.size());
        for (AdUnit unit : ads->loads)
            n += unit == AdUnit::Interstitial;
        return n;
    }
};

TEST_F(RetryingVideoRequestTest, RetriesForTwoSecondsThenTellsWhy) {
    struct Case {
        const char* name;
        bool online;
        bool video;
        int requests;  // those that reach the ad network
        const char* dialog;
        Names events;
        int paid;
    };
    // clang-format off
    const Case cases[] = {
        {"nothing to show", true, false, 4, "No Video!",
         {"Monetize_no_reward", "Monetize_no_reward_no_interstitial"}, 0},
        // Answered without asking the network.
        {"no network", false, true, 0, "No Internet!",
         {"Monetize_reward_no_internet", "Monetize_interstitial_no_internet"}, 0},
        {"a video", true, true, 1, "", {}, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is rebuilt for each row so that no dialog, event or request of one row
        // counts in the next. TearDown comes first because gtest has already run SetUp once, and
        // it will run the last TearDown itself.
        TearDown();
        SetUp();
        StartServices();
        reachability->reachable = c.online;
        ads->SetReady(AdUnit::Rewarded, c.video);
        ads->SetReady(AdUnit::Interstitial, false);
        Frames(1);
        // Start-up may log events and load ads in the frame above. Both records are emptied so
        // that what is counted below belongs to the request.
        analytics->events.clear();
        ads->loads.clear();
        engine::GameObject* owner = engine::GameObject::Create("Owner");
        auto* host = owner->AddComponent<Host>();
        // The overlay is put up before the request starts; otherwise finding it hidden at the end
        // would prove nothing.
        WaitingCanvas::Instance()->Show("", nullptr, 15);
        int paid = 0;
        RetryingVideoRequest::Start(*host, "video_shop_skin", [&](int) { ++paid; });
        Frames(20);
        EXPECT_EQ(Requests(), c.requests);
        EXPECT_EQ(Dialog(), std::string(c.dialog));
        EXPECT_EQ(analytics->EventNames(), c.events);
        EXPECT_FALSE(WaitingCanvas::Instance()->isShow) << "every end hides the waiting overlay";
        for (auto& [unit, placement] : ads->shows)
            EXPECT_EQ(placement, "video_shop_skin");
        // In the offline row a video is ready but none was shown, so this reports a finished video
        // with no show open, and the payment must still stay at 0.
        if (c.video) ads->FinishShow(true);
        Frames(2);
        EXPECT_EQ(paid, c.paid);
    }
}

TEST_F(RetryingVideoRequestTest, NothingPaysOnceItsOwnerIsGone) {
    StartServices();
    ads->SetReady(AdUnit::Rewarded, true);
    Frames(1);
    engine::GameObject* owner = engine::GameObject::Create("Owner");
    int paid = 0;
    RetryingVideoRequest::Start(*owner->AddComponent<Host>(), "video_shop_hat", [&](int) { ++paid; });
    Frames(1);
    // The video has to be on screen before the owner goes, or a payment of 0 would say nothing
    // about the late answer.
    ASSERT_EQ(ads->shows.size(), 1u);
    engine::Object::Destroy(owner);
    Frames(1);
    ads->FinishShow(true);
    Frames(2);
    EXPECT_EQ(paid, 0);
}

}  // namespace
