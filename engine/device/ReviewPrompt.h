#pragma once
// The platform's in-app review, in two asynchronous steps as phones offer it:
//   1. RequestTicket: the platform hands out a review ticket (or an error code);
//   2. Launch: its review flow runs with that ticket and reports when it has ended (or an
//      error code). Whether the player actually rated is never told, as on phones.
// Answers come later, on the main thread during a frame, never inside the call that asked.
// A ticket serves one launch.
//
// The desktop stand-in (DesktopReviewPrompt) refuses tickets without a network, shows a small
// dialog of its own while the flow runs ("Not now" / "Submit", or closed by itself after
// dialogSeconds of real time) and logs every outcome. Tests use TestReviewPrompt.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace engine::device {

// Error codes of the review steps; 0 is success.
enum class ReviewError : int {
    None = 0,
    NoNetwork = 1,      // the ticket could not be fetched
    InvalidTicket = 2,  // unknown or already used
    FlowBusy = 3,       // another review flow is showing
};
const char* ToString(ReviewError error);

struct ReviewTicket {
    int id = 0;
};

class IReviewPrompt {
  public:
    using TicketCallback = std::function<void(ReviewError error, std::optional<ReviewTicket> ticket)>;
    using LaunchCallback = std::function<void(ReviewError error)>;

    virtual ~IReviewPrompt() = default;
    virtual void RequestTicket(TicketCallback onTicket) = 0;
    virtual void Launch(const ReviewTicket& ticket, LaunchCallback onDone) = 0;

    // Both steps, answers ignored (the outcome is only logged).
    void Request();

    static std::unique_ptr<IReviewPrompt> CreateDefault();
};

class FrameHook;

class DesktopReviewPrompt : public IReviewPrompt {
  public:
    DesktopReviewPrompt();
    ~DesktopReviewPrompt() override;

    void RequestTicket(TicketCallback onTicket) override;
    void Launch(const ReviewTicket& ticket, LaunchCallback onDone) override;

    // Ticket requests made this run.
    int requests() const { return requests_; }
    // The flow's dialog is up.
    bool DialogShown() const { return flow_.has_value(); }
    // The player's answer to the dialog (also what its buttons do): the flow ends, a success.
    void Answer(bool submitted);

    // Real seconds after which a dialog nobody answers closes by itself.
    float dialogSeconds = 8;

    // What the frame hook runs; public for programs that step it themselves.
    void Tick();

  private:
    struct Flow {
        LaunchCallback onDone;
        double closesAt = 0;
    };
    void ShowDialog();
    void HideDialog();
    void Finish(const char* outcome);

    int requests_ = 0;
    int nextTicket_ = 1;
    std::unordered_set<int> issued_;
    std::optional<Flow> flow_;
    // Answers waiting for the next frame.
    std::vector<std::function<void()>> queued_;
    std::unique_ptr<FrameHook> hook_;
    std::shared_ptr<DesktopReviewPrompt*> self_;  // weak copies go with the dialog's buttons
    Ref<GameObject> dialog_;
};

}  // namespace engine::device
