#pragma once
// An ad network for tests. Nothing happens by itself: the test makes units ready, fires the
// start-up callback and each event, and reads what the game asked for. Events fire at once,
// inside the test's call (the test stands for the frame that would deliver them).
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/device/AdNetwork.h"
#include "engine/device/Listeners.h"

namespace engine::device {

class TestAdNetwork : public IAdNetwork {
  public:
    struct AppOpenRequest {
        std::string unitId;
        ScreenOrientation orientation;
        std::function<void()> onLoaded;
        std::function<void(const std::string&)> onFailed;
    };

    void Init(const AdNetworkConfig& config, std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return initialized; }
    void Load(AdUnit unit) override { loads.push_back(unit); }
    bool IsReady(AdUnit unit) const override;
    bool Show(AdUnit unit, std::string_view placement) override;
    std::optional<AdCard> Card() const override { return card; }
    // Only counted: the test ends the ad with FinishShow(false).
    void Close() override { ++closeCalls; }
    bool ShowBanner(BannerPosition position) override;
    void HideBanner() override;
    bool BannerShown() const override { return bannerShown; }
    void LoadAppOpen(std::string_view unitId, ScreenOrientation orientation, std::function<void()> onLoaded,
                     std::function<void(const std::string& reason)> onFailed) override;
    void SetPaused(bool paused) override { pauses.push_back(paused); }
    int AddListener(Listener listener) override { return listeners_.Add(std::move(listener)); }
    void RemoveListener(int id) override { listeners_.Remove(id); }

    // ---- driving ----
    void SetReady(AdUnit unit, bool ready);
    // Runs the start-up callback and reports Initialized.
    void FinishInit();
    // Reports one event to every listener.
    void Fire(const AdEvent& event) { listeners_.Call(event); }
    void Fire(AdEventType type, AdUnit unit, std::string placement = {}, std::string reason = {});
    // Ends the ad on the card as the network would: Opened, Started, Rewarded (a rewarded
    // unit, when watched), Closed and an impression with these details; the card goes.
    void FinishShow(bool watched, AdImpression impression = {});
    // Answers the app-open request at index.
    void AnswerAppOpen(size_t index, bool loaded, const std::string& reason = "no fill");
    size_t ListenerCount() const { return listeners_.Count(); }

    // ---- what was asked ----
    bool initialized = false;
    std::vector<AdNetworkConfig> inits;
    std::vector<AdUnit> loads;
    std::vector<std::pair<AdUnit, std::string>> shows;  // every Show call, taken or not
    int closeCalls = 0;
    std::vector<BannerPosition> bannerShows;
    int bannerHides = 0;
    bool bannerShown = false;
    std::vector<AppOpenRequest> appOpenRequests;
    std::vector<bool> pauses;
    std::optional<AdCard> card;  // set by a Show that was taken

  private:
    bool rewardedReady_ = false;
    bool interstitialReady_ = false;
    std::function<void()> onInitialized_;
    Listeners<const AdEvent&> listeners_{"ad network listener"};
};

}  // namespace engine::device
