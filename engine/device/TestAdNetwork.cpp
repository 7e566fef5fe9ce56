/*
 * Plays the ad network under a test's control. Calls from the game are recorded and change only
 * simple state, while the driving methods run the stored callbacks and send events to the
 * listeners. A full-screen ad goes from SetReady through Show, which fills the card, to
 * FinishShow, which empties it and reports the whole sequence of events.
 */
#include "engine/device/TestAdNetwork.h"

#include "engine/base/Errors.h"

namespace engine::device {

// Nothing runs until FinishInit; a second Init replaces a callback that is still waiting.
void TestAdNetwork::Init(const AdNetworkConfig& config, std::function<void()> onInitialized) {
    inits.push_back(config);
    onInitialized_ = std::move(onInitialized);
}

bool TestAdNetwork::IsReady(AdUnit unit) const {
    if (unit == AdUnit::Rewarded) return rewardedReady_;
    if (unit == AdUnit::Interstitial) return interstitialReady_;
    return false;
}

// Units other than these two are ignored and never become ready, so Show refuses them.
void TestAdNetwork::SetReady(AdUnit unit, bool ready) {
    if (unit == AdUnit::Rewarded) rewardedReady_ = ready;
    if (unit == AdUnit::Interstitial) interstitialReady_ = ready;
}

bool TestAdNetwork::Show(AdUnit unit, std::string_view placement) {
    // Recorded before the checks so that refused calls are seen too.
    shows.emplace_back(unit, std::string(placement));
    if (card || !IsReady(unit)) return false;
    // A taken show uses up the readiness; the test must call SetReady again before the next one.
    SetReady(unit, false);
    AdCard c;
    c.unit = unit;
    c.placement = std::string(placement);
    c.networkName = "test";
    c.durationSeconds = 5;
    card = c;
    return true;
}

bool TestAdNetwork::ShowBanner(BannerPosition position) {
    bannerShows.push_back(position);
    bannerShown = true;
    return true;
}

void TestAdNetwork::HideBanner() {
    ++bannerHides;
    bannerShown = false;
}

void TestAdNetwork::LoadAppOpen(std::string_view unitId, ScreenOrientation orientation,
                                std::function<void()> onLoaded,
                                std::function<void(const std::string& reason)> onFailed) {
    appOpenRequests.push_back({std::string(unitId), orientation, std::move(onLoaded), std::move(onFailed)});
}

void TestAdNetwork::FinishInit() {
    // Set before the callback so that code inside it already sees the network as initialized.
    initialized = true;
    if (onInitialized_) {
        // Moved out and cleared first, so the callback runs once and may itself call Init without
        // losing the new one.
        auto fn = std::move(onInitialized_);
        onInitialized_ = nullptr;
        Errors::Guard("ad network start-up callback", fn);
    }
    Fire(AdEventType::Initialized, AdUnit::Rewarded);
}

void TestAdNetwork::Fire(AdEventType type, AdUnit unit, std::string placement, std::string reason) {
    AdEvent e;
    e.type = type;
    e.unit = unit;
    e.placement = std::move(placement);
    e.reason = std::move(reason);
    Fire(e);
}

void TestAdNetwork::FinishShow(bool watched, AdImpression impression) {
    if (!card) return;
    AdCard c = *card;
    // Emptied before the events so that a listener can show the next ad from within one, and its
    // card stays.
    card.reset();
    Fire(AdEventType::Opened, c.unit, c.placement);
    Fire(AdEventType::Started, c.unit, c.placement);
    // A watched rewarded ad gives five events, the impression included; an unwatched one or an
    // interstitial gives four.
    if (watched && c.unit == AdUnit::Rewarded) Fire(AdEventType::Rewarded, c.unit, c.placement);
    Fire(AdEventType::Closed, c.unit, c.placement);
    AdEvent e;
    e.type = AdEventType::Impression;
    e.unit = c.unit;
    e.placement = c.placement;
    e.impression = std::move(impression);
    // The unit always comes from the card, while a placement given by the test is kept.
    e.impression.unit = c.unit;
    if (e.impression.placement.empty()) e.impression.placement = c.placement;
    Fire(e);
}

// An index out of range is ignored. Answered requests stay in the list, so indexes don't shift.
void TestAdNetwork::AnswerAppOpen(size_t index, bool loaded, const std::string& reason) {
    if (index >= appOpenRequests.size()) return;
    AppOpenRequest& r = appOpenRequests[index];
    if (loaded && r.onLoaded) Errors::Guard("app-open ad callback", r.onLoaded);
    if (!loaded && r.onFailed) Errors::Guard("app-open ad callback", [&] { r.onFailed(reason); });
}

}  // namespace engine::device
