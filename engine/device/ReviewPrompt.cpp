#include "engine/device/ReviewPrompt.h"

#include "engine/base/Log.h"

namespace engine::device {

std::unique_ptr<IReviewPrompt> IReviewPrompt::CreateDefault() {
    return std::make_unique<DesktopReviewPrompt>();
}

void DesktopReviewPrompt::Request() {
    ++requests_;
    Log::Info("DesktopReviewPrompt: review prompt requested (", requests_, " this run)");
}

}  // namespace engine::device
