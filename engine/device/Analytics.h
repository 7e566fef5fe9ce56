#pragma once
// The analytics service: named events with parameters, and user properties. Before the game
// uses it, it starts the service's availability check (StartCheck); the check finishes in a
// later frame and writes Status, which the game polls once per frame.
// The service itself drops nothing: holding events back until the check passed is the game's
// rule (some events, like ad revenue, go out regardless).
//
// The desktop stand-in appends JSON lines to analytics.jsonl in the data folder
// (DesktopAnalytics); tests use TestAnalytics.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::device {

using AnalyticsValue = std::variant<std::string, int64_t, double>;

struct AnalyticsParameter {
    AnalyticsParameter(std::string name, std::string value)
        : name(std::move(name)), value(std::move(value)) {}
    AnalyticsParameter(std::string name, const char* value)
        : name(std::move(name)), value(std::string(value)) {}
    AnalyticsParameter(std::string name, int64_t value) : name(std::move(name)), value(value) {}
    AnalyticsParameter(std::string name, int value) : name(std::move(name)), value(int64_t{value}) {}
    AnalyticsParameter(std::string name, double value) : name(std::move(name)), value(value) {}

    std::string name;
    AnalyticsValue value;
    bool operator==(const AnalyticsParameter&) const = default;
};
// In the order the game gives them.
using AnalyticsParameters = std::vector<AnalyticsParameter>;

enum class ServiceStatus { Checking, Available, Unavailable };
const char* ServiceStatusName(ServiceStatus status);

class IAnalytics {
  public:
    virtual ~IAnalytics() = default;

    // Starts the availability check once; Status answers Checking until it finishes.
    virtual void StartCheck() = 0;
    // Any thread.
    virtual ServiceStatus Status() const = 0;

    // Collection off drops events and properties until it is on again. On at start.
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetSessionTimeout(double seconds) = 0;
    virtual void LogEvent(std::string_view name, const AnalyticsParameters& parameters = {}) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;

    // The desktop stand-in on <data folder>/analytics.jsonl.
    static std::unique_ptr<IAnalytics> CreateDefault();
};

}  // namespace engine::device
