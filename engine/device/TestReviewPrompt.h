#pragma once
// The review prompt in tests: counts the requests.
#include "engine/device/ReviewPrompt.h"

namespace engine::device {

class TestReviewPrompt : public IReviewPrompt {
  public:
    void Request() override { ++requests; }
    int requests = 0;
};

}  // namespace engine::device
