#pragma once
// Asks the platform to offer the player its in-app review prompt (the platform decides whether
// it shows). The desktop stand-in logs and counts the requests (DesktopReviewPrompt); tests
// use TestReviewPrompt.
#include <memory>

namespace engine::device {

class IReviewPrompt {
  public:
    virtual ~IReviewPrompt() = default;
    virtual void Request() = 0;

    static std::unique_ptr<IReviewPrompt> CreateDefault();
};

class DesktopReviewPrompt : public IReviewPrompt {
  public:
    void Request() override;
    int requests() const { return requests_; }

  private:
    int requests_ = 0;
};

}  // namespace engine::device
