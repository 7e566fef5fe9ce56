#pragma once
// The application's identity: package id, version code and name, and the platform it runs on.
// Read once from the content settings file settings/app.json when there is one:
//   {"packageId": "com.botchase.game", "versionCode": 20015, "versionName": "1.0.15",
//    "productName": "Botchase", "storeUrl": "market://details?id=com.botchase.game"}
// Only public identifiers belong there. A field of the wrong type, an unknown field or a file
// that does not parse is logged and answers the default; a field that looks like a secret
// (a key, token or password) is refused without its value ever being logged.
// Tests use TestAppInfo.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Reflect.h"

namespace engine::device {

struct AppIdentity {
    std::string packageId = "com.botchase.game";
    int versionCode = 1;
    std::string versionName = "1.0.0";
    std::string productName = "Botchase";
    std::string platform = "desktop";  // "desktop", "android"
    std::string storeUrl;              // the game's store page (the rate button)
};

// Fills out from a settings object; answers the problems found (empty when none).
std::vector<std::string> ReadAppIdentity(const Json& settings, AppIdentity& out);
// The identity from the content settings (content path "settings/app"), or the defaults.
AppIdentity LoadAppIdentity();

class IAppInfo {
  public:
    virtual ~IAppInfo() = default;
    virtual const AppIdentity& Identity() const = 0;

    // The desktop one, from the content settings.
    static std::unique_ptr<IAppInfo> CreateDefault();
};

class DesktopAppInfo : public IAppInfo {
  public:
    explicit DesktopAppInfo(AppIdentity identity) : identity_(std::move(identity)) {}
    const AppIdentity& Identity() const override { return identity_; }

  private:
    AppIdentity identity_;
};

}  // namespace engine::device
