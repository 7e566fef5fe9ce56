#pragma once
// The desktop stand-in of the ad-mediation service: a simulated network on real time
// (Time::realtimeSinceStartup, so ads go on while the game's time scale is 0).
//
// - Init is ready initSeconds later. Then, as mediation services do, it loads a rewarded video
//   by itself, again after each one shown, and retrySeconds after a failed load.
// - A load takes loadSeconds. Without a network (IReachability) it fails; otherwise the fill
//   decides through engine::Random whether the unit becomes ready (0 never, 1 always).
// - Show covers the screen with an ad card for rewardedSeconds or interstitialSeconds of real
//   time; Close ends it early (a rewarded ad then pays nothing).
// - App-open loads follow the same network and fill rules. The banner is only a shown or
//   hidden state once the service has started. Nothing draws either.
// Every result is delivered from a per-frame hook (see FrameHook), so only during a frame.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/AdNetwork.h"
#include "engine/device/FrameHook.h"
#include "engine/device/Listeners.h"

namespace engine::device {

struct DesktopAdSettings {
    double fill = 1.0;  // 0..1: the share of loads that become ready (--ads-fill)
    double initSeconds = 0.5;
    double loadSeconds = 1.0;
    double rewardedSeconds = 5.0;
    double interstitialSeconds = 3.0;
    bool autoLoadRewarded = true;
    double retrySeconds = 10.0;
    std::string networkName = "desktop";
    std::string country = "ZZ";
    double rewardedRevenue = 0.012;  // USD per impression
    double interstitialRevenue = 0.004;
};

class DesktopAdNetwork : public IAdNetwork {
  public:
    explicit DesktopAdNetwork(DesktopAdSettings settings = {});
    ~DesktopAdNetwork() override;

    void Init(const AdNetworkConfig& config, std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return initialized_; }
    void Load(AdUnit unit) override;
    bool IsReady(AdUnit unit) const override;
    bool Show(AdUnit unit, std::string_view placement) override;
    std::optional<AdCard> Card() const override;
    void Close() override;
    bool ShowBanner(BannerPosition position) override;
    void HideBanner() override;
    bool BannerShown() const override { return bannerShown_; }
    void LoadAppOpen(std::string_view unitId, ScreenOrientation orientation, std::function<void()> onLoaded,
                     std::function<void(const std::string& reason)> onFailed) override;
    void SetPaused(bool paused) override;
    int AddListener(Listener listener) override { return listeners_.Add(std::move(listener)); }
    void RemoveListener(int id) override { listeners_.Remove(id); }

    // Clamped to 0..1; loads that finish from now on use it.
    void SetFill(double fill);
    double fill() const { return settings_.fill; }
    const DesktopAdSettings& settings() const { return settings_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    // The unit identifier in use for a unit (the configured one, else the stand-in's).
    std::string UnitId(AdUnit unit) const;

    // What the frame hook runs; public for programs that step it themselves.
    void Tick();

  private:
    enum class LoadState { Empty, Loading, Ready };
    struct UnitState {
        LoadState state = LoadState::Empty;
        double doneAt = 0;
        std::optional<double> retryAt;
    };
    struct AppOpenLoad {
        std::string unitId;
        ScreenOrientation orientation;
        double doneAt;
        std::function<void()> onLoaded;
        std::function<void(const std::string&)> onFailed;
    };
    struct Showing {
        AdUnit unit;
        std::string placement;
        double duration;
        bool opened = false;
        double openedAt = 0;
        bool closeRequested = false;
    };

    UnitState& State(AdUnit unit) { return unit == AdUnit::Rewarded ? rewarded_ : interstitial_; }
    const UnitState& State(AdUnit unit) const { return unit == AdUnit::Rewarded ? rewarded_ : interstitial_; }
    // Whether a finished load fills, or the reason it does not.
    std::optional<std::string> FillFailure() const;
    void FinishLoads(double now, std::vector<AdEvent>& events);
    void AdvanceShow(double now, std::vector<AdEvent>& events);
    void Dispatch(std::vector<AdEvent>& events);

    DesktopAdSettings settings_;
    AdNetworkConfig config_;
    bool initStarted_ = false;
    bool initialized_ = false;
    double initDoneAt_ = 0;
    std::function<void()> onInitialized_;
    UnitState rewarded_;
    UnitState interstitial_;
    std::vector<AppOpenLoad> appOpenLoads_;
    std::optional<Showing> showing_;
    bool bannerShown_ = false;
    BannerPosition bannerPosition_ = BannerPosition::Bottom;
    bool paused_ = false;
    std::vector<AdEvent> queued_;  // reported on the next frame
    Listeners<const AdEvent&> listeners_{"ad network listener"};
    std::unique_ptr<FrameHook> hook_;
};

}  // namespace engine::device
