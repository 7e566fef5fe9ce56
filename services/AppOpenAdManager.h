#pragma once
// The app-open advertisement: prepared at start-up and never shown. LoadAd tries the three
// ad units of the settings in order: a failed load logs its reason and tries the next unit,
// a loaded one is kept in `ad`.
#include <array>
#include <optional>
#include <string>

class AppOpenAdManager {
  public:
    // The one manager, made on first use.
    static AppOpenAdManager& Instance();

    // A loaded app-open advertisement.
    struct LoadedAd {
        std::string unitId;
    };

    std::optional<LoadedAd> ad;
    bool isShowingAd = false;
    // The unit LoadAd tries: 0, 1 and 2 pick the first, second and third identifier; any
    // higher value loads nothing.
    int numberRequest = 0;
    bool isFirtShow = true;
    bool IsShowAds = true;

    // The ad-unit identifiers (settings).
    static inline std::array<std::string, 3> AdUnitIds = {"app_open_unit_1", "app_open_unit_2",
                                                          "app_open_unit_3"};

    // Loads from the unit numberRequest selects, for the current screen orientation.
    void LoadAd();
};
