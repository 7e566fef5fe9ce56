#pragma once
// Reports the revenue of ad impressions to analytics. Every impression the mediation service
// reports goes out at once as "ad_impression_mediation" (eight parameters, in this order:
// "ad_platform" "mediation", "ad_source" the network, "ad_unit_name", "currency" "USD",
// "value" the revenue, "placement", "country_code", "ad_format" the instance name). It goes
// to the analytics service directly, whether or not GameService has started the services.
//
// The threshold and server reports, and the identifiers, are kept for completeness: nothing
// in the game calls them.
#include <string>

#include "engine/device/AdNetwork.h"
#include "services/AdFormat.h"
#include "services/ImpressionData.h"

class AnalyticsRevenueAds {
  public:
    static constexpr const char* EventName = "ad_impression_mediation";
    static constexpr const char* ThresholdEventName = "ad_impression_threshold";

    static std::string AttributionID;
    static std::string AnalyticsInstanceID;

    // Fetches the attribution and analytics identifiers into the two fields. The desktop has
    // no service that issues them; they stay empty there.
    static void Init();
    static void GetAnalyticsInstanceId();

    // An impression without a revenue value sends nothing.
    static void SendEvent(const engine::device::AdImpression& impression);
    static void SendEventRealtime(const engine::device::AdImpression& impression);

    // Adds the impression's revenue to the format's sum ("revenueAd" + format name, a float of
    // the preference store); when the sum reaches the remote "min_value_revenue" (default 1) or
    // whole days since "time_login_check_rev" + format name reach the remote
    // "config_max_day_send_revenue" (default 1), reports the sum, resets it and stores today.
    static void SendEventThreshold(const ImpressionData& impression, AdFormat format);
    // Sends one impression as a web form (GET query) to TovaskConfig::AnalyticsEndpoint; nothing
    // when that setting is empty.
    static void SendEventServer(const ImpressionData& impression);
};
