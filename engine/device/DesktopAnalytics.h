#pragma once
// The desktop stand-in of the analytics service. One JSON object per line, in the order of the
// calls, with the local wall-clock time (engine::WallClock):
//   {"time":"2026-03-01T12:00:00","kind":"event","name":"tap_to_play","params":{}}
//   {"time":...,"kind":"event","name":"ad_impression","params":{"ad_source":"desktop","value":0.01}}
//   {"time":...,"kind":"user_property","name":"current_level","value":"3"}
// Parameters keep their order and type (text, integer, number). The availability check ends
// in the first frame at least checkSeconds of real time (Time::realtimeSinceStartup, the stepped
// clock in headless runs) after StartCheck, and writes Status there; available unless the
// settings say otherwise. Nothing runs on another thread, so a headless run repeats exactly.
#include <atomic>
#include <filesystem>
#include <memory>

#include "engine/device/Analytics.h"
#include "engine/device/FrameHook.h"
#include "engine/device/JsonLinesFile.h"

namespace engine::device {

struct DesktopAnalyticsSettings {
    double checkSeconds = 0.2;
    bool available = true;
};

class DesktopAnalytics : public IAnalytics {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit DesktopAnalytics(std::filesystem::path file, DesktopAnalyticsSettings settings = {});
    ~DesktopAnalytics() override;

    void StartCheck() override;
    ServiceStatus Status() const override { return status_.load(); }
    void SetCollectionEnabled(bool enabled) override { collecting_.store(enabled); }
    void SetSessionTimeout(double seconds) override;
    void LogEvent(std::string_view name, const AnalyticsParameters& parameters = {}) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;

    const std::filesystem::path& file() const { return out_.file(); }
    double sessionTimeout() const { return sessionTimeout_.load(); }

  private:
    void Write(const Json& line);
    void Tick();

    DesktopAnalyticsSettings settings_;
    JsonLinesFile out_;
    std::atomic<ServiceStatus> status_{ServiceStatus::Checking};
    std::atomic<bool> collecting_{true};
    std::atomic<double> sessionTimeout_{1800};
    std::atomic<bool> warned_{false};

    double checkStartedAt_ = 0;
    std::unique_ptr<FrameHook> check_;  // while the check runs
};

}  // namespace engine::device
