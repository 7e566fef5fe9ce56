/*
 * Simulates an ad service with timers and a fill chance. Calls such as Init, Load, Show and Close
 * only record state or queue an event; Tick, run by the frame hook, compares the recorded times
 * with the clock and moves everything forward. Each full-screen unit goes from Empty to Loading to
 * Ready and back to Empty when shown, and showing_ holds the one ad on screen. Tick gathers the
 * resulting events in a local list and dispatches them after the state has been updated, so
 * listeners may call back into the network.
 */
#include "engine/device/DesktopAdNetwork.h"

#include <algorithm>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/device/Reachability.h"
#include "engine/time/Time.h"

namespace engine::device {
namespace {

double Now() {
    return Time::realtimeSinceStartupAsDouble();
}

bool FullScreen(AdUnit unit) {
    return unit == AdUnit::Rewarded || unit == AdUnit::Interstitial;
}

AdEvent Event(AdEventType type, AdUnit unit, std::string placement = {}, std::string reason = {}) {
    AdEvent e;
    e.type = type;
    e.unit = unit;
    e.placement = std::move(placement);
    e.reason = std::move(reason);
    return e;
}

}  // namespace

DesktopAdNetwork::DesktopAdNetwork(DesktopAdSettings settings) : settings_(std::move(settings)) {
    SetFill(settings_.fill);
    // The lambda captures this, so the hook must not outlive the object; holding it in hook_ ties
    // the two together.
    hook_ = std::make_unique<FrameHook>("desktop ad network", [this] { Tick(); });
}

DesktopAdNetwork::~DesktopAdNetwork() = default;

void DesktopAdNetwork::SetFill(double fill) {
    // Limits the chance to 0 to 1, so 1.5 becomes 1 and -0.2 becomes 0.
    settings_.fill = std::clamp(fill, 0.0, 1.0);
}

std::string DesktopAdNetwork::UnitId(AdUnit unit) const {
    const std::string* configured = nullptr;
    if (unit == AdUnit::Rewarded) configured = &config_.rewardedUnitId;
    if (unit == AdUnit::Interstitial) configured = &config_.interstitialUnitId;
    if (unit == AdUnit::Banner) configured = &config_.bannerUnitId;
    // App-open has no configured id, so configured stays null and the name is built. With
    // networkName "sim", an unset rewarded id gives "sim-rewarded".
    if (configured && !configured->empty()) return *configured;
    return settings_.networkName + "-" + AdUnitName(unit);
}

void DesktopAdNetwork::Init(const AdNetworkConfig& config, std::function<void()> onInitialized) {
    // A repeated call leaves the first configuration, callback and deadline in place.
    if (initStarted_) return;
    initStarted_ = true;
    config_ = config;
    onInitialized_ = std::move(onInitialized);
    initDoneAt_ = Now() + settings_.initSeconds;
    // The application key stays out of the log.
    Log::Info("DesktopAdNetwork: starting (consent ", config.consent ? "given" : "withheld", ", fill ",
              settings_.fill, ")");
}

// Starts a timed load; whether it succeeds is decided in FinishLoads when the time is up. Banner
// and app-open units are ignored without an event.
void DesktopAdNetwork::Load(AdUnit unit) {
    if (!FullScreen(unit)) return;
    if (!initialized_) {
        // Queued rather than sent, so the failure arrives on a later Tick and not inside this
        // call.
        queued_.push_back(Event(AdEventType::LoadFailed, unit, {}, "not started"));
        return;
    }
    UnitState& s = State(unit);
    if (s.state != LoadState::Empty) return;
    s.state = LoadState::Loading;
    s.doneAt = Now() + settings_.loadSeconds;
    // A load started by hand replaces a pending automatic retry, which would otherwise still be
    // due after this one.
    s.retryAt.reset();
    Log::Debug("DesktopAdNetwork: loading ", AdUnitName(unit));
}

bool DesktopAdNetwork::IsReady(AdUnit unit) const {
    return FullScreen(unit) && State(unit).state == LoadState::Ready;
}

// Only claims the screen; Opened and Started follow from AdvanceShow on the next Tick. Before
// start-up no unit can be Ready, so the answer is "no ad ready".
bool DesktopAdNetwork::Show(AdUnit unit, std::string_view placement) {
    std::string reason;
    if (!FullScreen(unit))
        reason = "not a full-screen unit";
    else if (showing_)
        reason = "another ad is showing";
    else if (State(unit).state != LoadState::Ready)
        reason = "no ad ready";
    if (!reason.empty()) {
        queued_.push_back(Event(AdEventType::ShowFailed, unit, std::string(placement), reason));
        return false;
    }
    // The ad is used up as soon as it is shown, so the game may already load the next one while
    // this one covers the screen.
    State(unit).state = LoadState::Empty;
    Showing s;
    s.unit = unit;
    s.placement = std::string(placement);
    s.duration = unit == AdUnit::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
    showing_ = s;
    Log::Info("DesktopAdNetwork: showing ", AdUnitName(unit), " for \"", placement, "\"");
    return true;
}

std::optional<AdCard> DesktopAdNetwork::Card() const {
    if (!showing_) return std::nullopt;
    AdCard card;
    card.unit = showing_->unit;
    card.placement = showing_->placement;
    card.networkName = settings_.networkName;
    card.durationSeconds = showing_->duration;
    // Elapsed time is 0 until Tick opens the ad, and it is capped because the clock can pass the
    // end before the next Tick. An ad of 5 seconds opened at 10 reports 5 at 15.2.
    card.elapsedSeconds = showing_->opened ? std::min(Now() - showing_->openedAt, showing_->duration) : 0.0;
    return card;
}

void DesktopAdNetwork::Close() {
    // Only a request: AdvanceShow ends the ad on the next Tick, so the events keep their order
    // even when the ad hasn't opened yet.
    if (showing_) showing_->closeRequested = true;
}

bool DesktopAdNetwork::ShowBanner(BannerPosition position) {
    if (!initialized_) return false;
    bannerPosition_ = position;
    if (!bannerShown_) Log::Debug("DesktopAdNetwork: banner shown");
    bannerShown_ = true;
    return true;
}

void DesktopAdNetwork::HideBanner() {
    if (bannerShown_) Log::Debug("DesktopAdNetwork: banner hidden");
    bannerShown_ = false;
}

void DesktopAdNetwork::LoadAppOpen(std::string_view unitId, ScreenOrientation orientation,
                                   std::function<void()> onLoaded,
                                   std::function<void(const std::string& reason)> onFailed) {
    // Doesn't wait for Init, and several loads may be pending at once, each with its own deadline
    // and callbacks.
    appOpenLoads_.push_back({std::string(unitId), orientation, Now() + settings_.loadSeconds,
                             std::move(onLoaded), std::move(onFailed)});
}

void DesktopAdNetwork::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    Log::Debug("DesktopAdNetwork: application ", paused ? "paused" : "resumed");
}

// Answers why a load fails, or nullopt when it succeeds. Being offline overrides the fill chance,
// even a fill of 1.
std::optional<std::string> DesktopAdNetwork::FillFailure() const {
    if (!NetworkReachable()) return std::string("no network");
    double fill = settings_.fill;
    if (fill >= 1.0) return std::nullopt;
    // With a fill of 0.25, a draw of 0.2 succeeds and 0.25 fails. Fills of 0 and 1 are settled
    // without a draw.
    if (fill <= 0.0 || Random::Value() >= fill) return std::string("no fill");
    return std::nullopt;
}

void DesktopAdNetwork::Tick() {
    double now = Now();
    std::vector<AdEvent> events;
    // Taking the queue first means that anything queued by a callback during this Tick waits for
    // the next one, and the list being dispatched can't change under the loop.
    events.swap(queued_);

    bool justInitialized = false;
    if (initStarted_ && !initialized_ && now >= initDoneAt_) {
        initialized_ = true;
        justInitialized = true;
        Log::Info("DesktopAdNetwork: ready");
    }
    FinishLoads(now, events);
    AdvanceShow(now, events);

    // App-open loads report through their own callbacks.
    std::vector<AppOpenLoad> due;
    // Finished loads are moved out before any callback runs, because a callback may call
    // LoadAppOpen and grow appOpenLoads_, which would invalidate the iterator.
    for (auto it = appOpenLoads_.begin(); it != appOpenLoads_.end();) {
        if (now >= it->doneAt) {
            due.push_back(std::move(*it));
            it = appOpenLoads_.erase(it);
        } else {
            ++it;
        }
    }

    if (justInitialized) {
        if (onInitialized_) {
            // Moved to a local first, so the callback is released after its one run.
            auto fn = std::move(onInitialized_);
            onInitialized_ = nullptr;
            Errors::Guard("ad network start-up callback", fn);
        }
        // Placed at the front so that listeners hear Initialized before older queued events, such
        // as a LoadFailed for a Load made too early.
        events.insert(events.begin(), Event(AdEventType::Initialized, AdUnit::Rewarded));
        // Works only because initialized_ was set above; otherwise Load would queue a "not
        // started" failure.
        if (settings_.autoLoadRewarded) Load(AdUnit::Rewarded);
    }
    Dispatch(events);

    for (AppOpenLoad& load : due) {
        std::optional<std::string> failure = FillFailure();
        // An empty unit id fails even when there is fill, but a network or fill failure keeps its
        // own reason.
        if (!failure && load.unitId.empty()) failure = "no ad unit";
        if (failure) {
            Log::Debug("DesktopAdNetwork: app-open ad ", load.unitId, " failed: ", *failure);
            if (load.onFailed) Errors::Guard("app-open ad callback", [&] { load.onFailed(*failure); });
        } else if (load.onLoaded) {
            Errors::Guard("app-open ad callback", load.onLoaded);
        }
    }
}

void DesktopAdNetwork::FinishLoads(double now, std::vector<AdEvent>& events) {
    for (AdUnit unit : {AdUnit::Rewarded, AdUnit::Interstitial}) {
        UnitState& s = State(unit);
        // A due retry starts a new load, which then waits its full load time like any other.
        if (s.state == LoadState::Empty && s.retryAt && now >= *s.retryAt) Load(unit);
        if (s.state != LoadState::Loading || now < s.doneAt) continue;
        if (std::optional<std::string> failure = FillFailure()) {
            s.state = LoadState::Empty;
            // Only the automatic rewarded load retries by itself. After a failed interstitial the
            // game has to call Load again.
            if (unit == AdUnit::Rewarded && settings_.autoLoadRewarded)
                s.retryAt = now + settings_.retrySeconds;
            Log::Debug("DesktopAdNetwork: ", AdUnitName(unit), " failed to load: ", *failure);
            events.push_back(Event(AdEventType::LoadFailed, unit, {}, *failure));
        } else {
            s.state = LoadState::Ready;
            Log::Debug("DesktopAdNetwork: ", AdUnitName(unit), " ready");
            events.push_back(Event(AdEventType::Loaded, unit));
        }
    }
}

void DesktopAdNetwork::AdvanceShow(double now, std::vector<AdEvent>& events) {
    if (!showing_) return;
    Showing& s = *showing_;
    // The running time counts from this first Tick, not from the call to Show. If a close was
    // already requested, Opened, Started and Closed all go out in this one pass.
    if (!s.opened) {
        s.opened = true;
        s.openedAt = now;
        events.push_back(Event(AdEventType::Opened, s.unit, s.placement));
        events.push_back(Event(AdEventType::Started, s.unit, s.placement));
    }
    // Opened at 100 with a duration of 5, the ad counts as watched from 105 on. Reaching the end
    // wins over a close request seen in the same Tick, so the reward is still paid.
    bool watched = now - s.openedAt >= s.duration;
    if (!watched && !s.closeRequested) return;

    if (watched && s.unit == AdUnit::Rewarded)
        events.push_back(Event(AdEventType::Rewarded, s.unit, s.placement));
    events.push_back(Event(AdEventType::Closed, s.unit, s.placement));
    // The impression is reported with the same revenue whether the ad ran to its end or was closed
    // early.
    AdEvent impression = Event(AdEventType::Impression, s.unit, s.placement);
    impression.impression.unit = s.unit;
    impression.impression.revenue =
        s.unit == AdUnit::Rewarded ? settings_.rewardedRevenue : settings_.interstitialRevenue;
    impression.impression.networkName = settings_.networkName;
    impression.impression.adUnit = UnitId(s.unit);
    impression.impression.placement = s.placement;
    impression.impression.country = settings_.country;
    impression.impression.instanceName = settings_.networkName + "-" + AdUnitName(s.unit) + "-1";
    events.push_back(std::move(impression));
    Log::Info("DesktopAdNetwork: ", AdUnitName(s.unit), " for \"", s.placement, "\" closed",
              watched ? "" : " early");
    // The unit is copied because s refers into showing_, which reset destroys.
    AdUnit unit = s.unit;
    showing_.reset();
    // Does nothing if the game already started a load while the ad was on screen.
    if (unit == AdUnit::Rewarded && settings_.autoLoadRewarded) Load(AdUnit::Rewarded);
}

// Runs after showing_ and the load states are settled, so a listener hearing Closed can call Show
// or Load at once.
void DesktopAdNetwork::Dispatch(std::vector<AdEvent>& events) {
    for (const AdEvent& e : events)
        listeners_.Call(e);
}

}  // namespace engine::device
