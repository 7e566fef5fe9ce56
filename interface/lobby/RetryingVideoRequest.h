#pragma once
// The rewarded-video request the shop items, the lucky wheel and the lobby's gift box share.
// The caller has shown the waiting overlay. A request goes out on the first frame and again
// whenever more than half a second has passed since the last one, for 2 s of game time:
// - a video, or an interstitial in its place, ends it at once; the reward comes later
//   through onReward;
// - no network ends it at once with "No Internet!";
// - 2 s with nothing to show end it with "No Video!".
// Every end hides the waiting overlay. It runs on its owner and stops with it (destroyed or
// deactivated); the reward is dropped once the owner is gone.
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

class RetryingVideoRequest {
  public:
    static constexpr float GiveUpSeconds = 2.f;
    static constexpr float RetrySeconds = 0.5f;

    // Starts the request on `owner` for `placement`.
    static void Start(engine::Component& owner, std::string_view placement,
                      std::function<void(int)> onReward);

  private:
    static engine::Routine Run(std::string placement, std::function<void(int)> onReward);
};
