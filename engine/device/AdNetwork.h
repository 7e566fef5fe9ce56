#pragma once
// The ad-mediation service: one start-up, then rewarded-video and interstitial units that load
// and show full-screen ads, a banner, and app-open ads that are only ever loaded.
//
// Everything it reports reaches the game on the main thread during a frame, never inside the
// call that caused it: the start-up callback, the app-open callbacks and every AdEvent given
// to the listeners. A shown ad reports, in this order:
//   Opened, Started, Rewarded (rewarded units, and only when watched to the end), Closed,
//   Impression (revenue, network, ad unit, placement, country, instance name).
// A unit that cannot show reports ShowFailed instead. Loads report Loaded or LoadFailed.
//
// The desktop stand-in is DesktopAdNetwork (simulated fill, a full-screen ad card the game
// draws itself); tests use TestAdNetwork.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::device {

enum class AdUnit { Rewarded, Interstitial, Banner, AppOpen };
const char* AdUnitName(AdUnit unit);

enum class ScreenOrientation { Unknown, Portrait, Landscape };

// What the game gives the service at start-up. The application key is a setting of the
// build (never a constant in code); it is not logged.
struct AdNetworkConfig {
    std::string appKey;
    // The player agreed to personalised ads (the consent popup's answer).
    bool consent = false;
    // Ad unit identifiers (settings). Units left empty take the stand-in's own names.
    std::string rewardedUnitId;
    std::string interstitialUnitId;
    std::string bannerUnitId;
};

// One paid display of an ad.
struct AdImpression {
    AdUnit unit = AdUnit::Rewarded;
    std::optional<double> revenue;  // USD; unknown for some networks
    std::string networkName;        // the network that served the ad (empty when unknown)
    std::string adUnit;             // the ad unit identifier
    std::string placement;
    std::string country;  // ISO country code
    std::string instanceName;
};

enum class AdEventType {
    Initialized,
    Loaded,
    LoadFailed,
    Opened,
    Started,
    Rewarded,
    Closed,
    ShowFailed,
    Impression
};
const char* AdEventName(AdEventType type);

struct AdEvent {
    AdEventType type = AdEventType::Initialized;
    AdUnit unit = AdUnit::Rewarded;
    std::string placement;    // Opened .. ShowFailed
    std::string reason;       // LoadFailed, ShowFailed
    AdImpression impression;  // Impression
};

// The full-screen ad while it covers the screen, for the game's renderer and UI to draw on
// platforms whose service does not draw its own (the desktop).
struct AdCard {
    AdUnit unit = AdUnit::Rewarded;
    std::string placement;
    std::string networkName;
    double elapsedSeconds = 0;   // real time since it opened
    double durationSeconds = 0;  // how long it runs unless closed early
};

enum class BannerPosition { Bottom, Top };

class IAdNetwork {
  public:
    using Listener = std::function<void(const AdEvent&)>;

    virtual ~IAdNetwork() = default;

    // Starts the service once; onInitialized runs (and listeners hear Initialized) when it
    // is ready. A second call is ignored.
    virtual void Init(const AdNetworkConfig& config, std::function<void()> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;

    // Rewarded and interstitial units. Load asks for an ad (a unit that is ready or loading
    // already ignores it); IsReady tells whether one can be shown now; Show puts it on the
    // screen for the placement and answers false (with a ShowFailed event) when nothing is
    // ready or another ad covers the screen.
    virtual void Load(AdUnit unit) = 0;
    virtual bool IsReady(AdUnit unit) const = 0;
    virtual bool Show(AdUnit unit, std::string_view placement) = 0;

    // The ad that covers the screen now, if the game draws it (nullopt otherwise).
    virtual std::optional<AdCard> Card() const = 0;
    // The player closes the ad card before its end: a rewarded ad then pays nothing.
    virtual void Close() = 0;

    // Banner. ShowBanner answers whether the request was taken.
    virtual bool ShowBanner(BannerPosition position) = 0;
    virtual void HideBanner() = 0;
    virtual bool BannerShown() const = 0;

    // App-open ads: loaded for a unit and the screen orientation, never shown. Exactly one of
    // the two callbacks runs.
    virtual void LoadAppOpen(std::string_view unitId, ScreenOrientation orientation,
                             std::function<void()> onLoaded,
                             std::function<void(const std::string& reason)> onFailed) = 0;

    // The app went to the background or came back.
    virtual void SetPaused(bool paused) = 0;

    // Every event of every unit. Answers an id for RemoveListener.
    virtual int AddListener(Listener listener) = 0;
    virtual void RemoveListener(int id) = 0;

    // The desktop stand-in with its default settings.
    static std::unique_ptr<IAdNetwork> CreateDefault();
};

// Subscribes to the closing of interstitials only (the joystick resets on it, the game's
// mediation wrapper requests the next one). Remove with network.RemoveListener(id).
int AddInterstitialClosedListener(IAdNetwork& network, std::function<void(const std::string& placement)> fn);

}  // namespace engine::device
