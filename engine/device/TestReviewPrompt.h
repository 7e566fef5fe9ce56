#pragma once
// The review prompt in tests: the test answers each step when it likes. Requests and launches
// wait in order until AnswerTicket / AnswerLaunch (success, or an error code) answer the oldest.
#include <deque>

#include "engine/device/ReviewPrompt.h"

namespace engine::device {

class TestReviewPrompt : public IReviewPrompt {
  public:
    void RequestTicket(TicketCallback onTicket) override {
        ++requests;
        pendingTickets.push_back(std::move(onTicket));
    }
    void Launch(const ReviewTicket& ticket, LaunchCallback onDone) override {
        launchedTickets.push_back(ticket.id);
        pendingLaunches.push_back(std::move(onDone));
    }
    // Answers the oldest waiting ticket request; false when none waits.
    bool AnswerTicket(ReviewError error = ReviewError::None) {
        if (pendingTickets.empty()) return false;
        TicketCallback cb = std::move(pendingTickets.front());
        pendingTickets.pop_front();
        std::optional<ReviewTicket> ticket;
        if (error == ReviewError::None) ticket = ReviewTicket{nextTicket++};
        if (cb) cb(error, ticket);
        return true;
    }
    // Answers the oldest waiting launch; false when none waits.
    bool AnswerLaunch(ReviewError error = ReviewError::None) {
        if (pendingLaunches.empty()) return false;
        LaunchCallback cb = std::move(pendingLaunches.front());
        pendingLaunches.pop_front();
        if (cb) cb(error);
        return true;
    }

    int requests = 0;
    int nextTicket = 1;
    std::vector<int> launchedTickets;
    std::deque<TicketCallback> pendingTickets;
    std::deque<LaunchCallback> pendingLaunches;
};

}  // namespace engine::device
