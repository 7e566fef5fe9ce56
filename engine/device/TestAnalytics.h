#pragma once
// An analytics service for tests: keeps every call in memory; the test finishes the
// availability check when it wants.
#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "engine/device/Analytics.h"

namespace engine::device {

class TestAnalytics : public IAnalytics {
  public:
    struct Event {
        std::string name;
        AnalyticsParameters parameters;
    };

    void StartCheck() override { ++checksStarted; }
    ServiceStatus Status() const override { return status.load(); }
    void SetCollectionEnabled(bool enabled) override { collecting = enabled; }
    void SetSessionTimeout(double seconds) override { sessionTimeout = seconds; }
    void LogEvent(std::string_view name, const AnalyticsParameters& parameters = {}) override {
        if (collecting) events.push_back({std::string(name), parameters});
    }
    void SetUserProperty(std::string_view name, std::string_view value) override {
        if (collecting) properties.emplace_back(std::string(name), std::string(value));
    }

    // As the check's thread would, from any thread.
    void FinishCheck(bool available) {
        status.store(available ? ServiceStatus::Available : ServiceStatus::Unavailable);
    }
    // Names of the events logged so far, in order.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const Event& e : events)
            names.push_back(e.name);
        return names;
    }

    std::atomic<ServiceStatus> status{ServiceStatus::Checking};
    int checksStarted = 0;
    bool collecting = true;
    double sessionTimeout = 0;
    std::vector<Event> events;
    std::vector<std::pair<std::string, std::string>> properties;  // in call order
};

}  // namespace engine::device
