#pragma once
// The build's constants: the version the game reports, and the build settings of the store
// page, the maker's game list and the outside services.
//
// Only public identifiers live here or in content (the package id, product title and store
// link come from the application identity, content settings/app.json). Keys of outside
// services are settings of the build and never constants in code: the ad service's
// application key is read from the environment variable BOTCHASE_AD_APP_KEY and is never
// logged; without it the key is empty, which the desktop ad stand-in accepts.
#include <string>

class TovaskConfig {
  public:
    static constexpr int versionCode = 20015;
    static constexpr const char* VersionName = "1.0.15";
    static constexpr const char* settingLogo = "GAME_ICON";
    static constexpr const char* default_cp = "default_tamrel";

    // The game's store package id (the application identity).
    static std::string PackageName();
    static std::string ProductTitle();
    // The store page the settings panel's rate button opens.
    static std::string RateLink();

    // Where the list of the maker's games is asked for, and the maker's analytics endpoint.
    // Settings; empty unless the program sets them.
    static std::string MoreGamesEndpoint;
    static std::string AnalyticsEndpoint;

    // The ad service's application key (see above).
    static std::string AdAppKey();
};
