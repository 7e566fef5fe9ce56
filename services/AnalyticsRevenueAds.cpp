/*
 * Carries ad revenue out by three separate routes. The realtime route turns one AdImpression into
 * one analytics event and keeps no state. The threshold route gathers ImpressionData revenue per
 * ad format in the preference store and sends the total when the amount or the elapsed days
 * suffice. The server route puts one ImpressionData into the query of a GET request. Both
 * analytics routes call the device service directly and so do not pass through the Analytics class
 * and its readiness check.
 */
#include "services/AnalyticsRevenueAds.h"

#include <cstdio>

#include "core/helpers/Helper.h"
#include "engine/base/Log.h"
#include "engine/device/Analytics.h"
#include "engine/device/Http.h"
#include "engine/device/Registry.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "services/TovaskConfig.h"
#include "services/TovaskRemoteConfig.h"

std::string AnalyticsRevenueAds::AttributionID;
std::string AnalyticsRevenueAds::AnalyticsInstanceID;

namespace {

engine::device::IAnalytics& Service() {
    return engine::device::Registry::Get<engine::device::IAnalytics>();
}

// Percent-encodes the bytes of a query value, leaving letters, digits and - _ . ~ as they are. A
// space becomes "%20", and an "&" becomes "%26", which keeps it from starting a new parameter.
std::string UrlEncode(const std::string& text) {
    std::string out;
    // The bytes are taken as unsigned: a negative char would widen to a negative int and print as
    // more than two hex digits.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminating zero.
            char buffer[4];
            std::snprintf(buffer, sizeof buffer, "%%%02X", c);
            out += buffer;
        }
    }
    return out;
}

}  // namespace

void AnalyticsRevenueAds::Init() {
    engine::Log::Info(
        "AnalyticsRevenueAds: no attribution service on this device; the identifier stays empty");
    GetAnalyticsInstanceId();
}

// Logs and leaves AnalyticsInstanceID untouched, so callers must accept an empty identifier.
void AnalyticsRevenueAds::GetAnalyticsInstanceId() {
    engine::Log::Info("AnalyticsRevenueAds: no analytics instance identifier on this device");
}

void AnalyticsRevenueAds::SendEvent(const engine::device::AdImpression& impression) {
    SendEventRealtime(impression);
}

void AnalyticsRevenueAds::SendEventRealtime(const engine::device::AdImpression& impression) {
    // The revenue is dereferenced below, so this check has to come first.
    if (!impression.revenue) return;
    Service().LogEvent(EventName, {
                                      {"ad_platform", "mediation"},
                                      {"ad_source", impression.networkName},
                                      {"ad_unit_name", impression.adUnit},
                                      {"currency", "USD"},
                                      {"value", *impression.revenue},
                                      {"placement", impression.placement},
                                      {"country_code", impression.country},
                                      {"ad_format", impression.instanceName},
                                  });
}

// With the default minimum of 1, a stored 0.75 plus an impression of 0.5 gives 1.25, which is sent
// as one event, and the sum returns to 0. A stored 0.25 plus 0.5 gives 0.75, which is saved for
// the next call unless enough days have passed.
void AnalyticsRevenueAds::SendEventThreshold(const ImpressionData& impression, AdFormat format) {
    const std::string name = AdFormatName(format);
    // The format name is part of both keys, so formats add up and expire independently of one
    // another.
    const std::string sumKey = "revenueAd" + name;
    const std::string dateKey = "time_login_check_rev" + name;

    float sum = engine::PlayerPrefs::GetFloat(sumKey, 0.f) + static_cast<float>(impression.Revenue);
    engine::DateTime now = engine::WallClock::Now();
    // With no stored date this stays equal to now and the day count is 0.
    engine::DateTime since = now;
    std::string stored = engine::PlayerPrefs::GetString(dateKey, "");
    if (!stored.empty() && !Helper::ParseDateTime(stored, since)) {
        engine::Log::Warning("AnalyticsRevenueAds: the stored date under \"", dateKey,
                             "\" does not read; today");
        // An unreadable date counts as now, so it cannot trigger a report by age.
        since = now;
    }
    // Integer division counts full 24-hour spans, not calendar dates: 47 hours give 1, and 23:00
    // to 01:00 the next morning gives 0.
    int64_t days = (now.ToLocalSeconds() - since.ToLocalSeconds()) / (24 * 60 * 60);

    float minValue = TovaskRemoteConfig::GetFloatConfig("min_value_revenue", 1.f);
    int maxDays = TovaskRemoteConfig::GetIntConfig("config_max_day_send_revenue", 1);
    if (sum >= minValue || days >= maxDays) {
        Service().LogEvent(ThresholdEventName, {
                                                   {"ad_platform", "mediation_threshold"},
                                                   {"ad_source", impression.NetworkName},
                                                   {"ad_unit_name", impression.AdUnitIdentifier},
                                                   {"currency", "USD"},
                                                   {"value", static_cast<double>(sum)},
                                                   {"placement", impression.Placement},
                                                   {"country_code", impression.CountryCode},
                                                   {"ad_format", impression.AdFormat},
                                               });
        // The sum and the date are renewed together, so the next period starts from this report.
        // The other branch leaves the date alone, and the days keep counting.
        engine::PlayerPrefs::SetFloat(sumKey, 0.f);
        engine::PlayerPrefs::SetString(dateKey, Helper::FormatDateTime(now));
    } else {
        engine::PlayerPrefs::SetFloat(sumKey, sum);
    }
}

void AnalyticsRevenueAds::SendEventServer(const ImpressionData& impression) {
    if (TovaskConfig::AnalyticsEndpoint.empty()) {
        engine::Log::Info("AnalyticsRevenueAds: no analytics endpoint set; the impression is not sent");
        return;
    }
    char revenue[32];
    // Eight decimals keep small amounts that shorter formatting would lose: 0.00000125 is written
    // "0.00000125", where six decimals would give "0.000001".
    std::snprintf(revenue, sizeof revenue, "%.8f", impression.Revenue);
    std::string url = TovaskConfig::AnalyticsEndpoint + "?country_code=" + UrlEncode(impression.CountryCode) +
                      "&ad_source=" + UrlEncode(impression.NetworkName) +
                      "&ad_unit_name=" + UrlEncode(impression.AdUnitIdentifier) +
                      "&placement=" + UrlEncode(impression.Placement) + "&value=" + revenue +
                      "&ad_format=" + UrlEncode(impression.AdFormat) +
                      "&package_name=" + UrlEncode(TovaskConfig::PackageName());
    // The outcome is only logged on failure; the impression is neither stored nor tried again.
    engine::device::Registry::Get<engine::device::IHttp>().Get(
        url, [](const engine::device::HttpResponse& r) {
            if (!r.ok())
                engine::Log::Info("AnalyticsRevenueAds: the impression report failed: ", r.error, " ",
                                  r.status);
        });
}
