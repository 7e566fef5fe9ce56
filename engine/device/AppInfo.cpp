/*
 * Builds the application identity by laying the content settings over the defaults in AppIdentity.
 * LoadAppIdentity locates and parses the file, then ReadAppIdentity checks it field by field and
 * collects problems instead of stopping, so one bad field leaves the others usable. CreateDefault
 * wraps the result in a DesktopAppInfo.
 */
#include "engine/device/AppInfo.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/scene/Content.h"

namespace engine::device {
namespace {

constexpr const char* kContentPath = "settings/app";

// Takes the name by value to lower-case its own copy. The match is on any part of the name:
// "storeKey" becomes "storekey" and matches "key".
bool LooksSecret(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"key", "secret", "token", "password"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace

std::vector<std::string> ReadAppIdentity(const Json& settings, AppIdentity& out) {
    std::vector<std::string> problems;
    if (!settings.is_object()) {
        problems.push_back("not a JSON object");
        return problems;
    }
    // On a bad value the field is left untouched, so it keeps whatever default the caller passed
    // in.
    auto text = [&](const std::string& name, const Json& v, std::string& field) {
        if (v.is_string() && !v.get<std::string>().empty())
            field = v.get<std::string>();
        else
            problems.push_back(name + " must be a non-empty text");
    };
    for (const auto& [name, value] : settings.items()) {
        if (name == "packageId") {
            text(name, value, out.packageId);
        } else if (name == "versionName") {
            text(name, value, out.versionName);
        } else if (name == "productName") {
            text(name, value, out.productName);
        } else if (name == "storeUrl") {
            text(name, value, out.storeUrl);
        } else if (name == "versionCode") {
            // The value is read as 64 bits so that the range can be tested before narrowing to
            // int: 20015 passes, while 0, 2147483648 and 1.5 are refused.
            if (value.is_number_integer() && value.get<int64_t>() > 0 && value.get<int64_t>() <= INT32_MAX)
                out.versionCode = value.get<int>();
            else
                problems.push_back("versionCode must be a positive integer");
        } else if (LooksSecret(name)) {
            problems.push_back(name + " looks like a secret and is not kept (public identifiers only)");
        } else {
            problems.push_back("unknown field " + name);
        }
    }
    return problems;
}

AppIdentity LoadAppIdentity() {
    AppIdentity identity;
    // A missing file is normal and logged at Debug; a file that is there but can't be read is a
    // Warning.
    if (!Content::Locate(kContentPath)) {
        Log::Debug("AppInfo: no content settings ", kContentPath, "; default identity");
        return identity;
    }
    std::string error;
    std::optional<Json> settings = Content::ReadJson(kContentPath, error);
    if (!settings) {
        Log::Warning("AppInfo: ", kContentPath, " ignored: ", error);
        return identity;
    }
    for (const std::string& problem : ReadAppIdentity(*settings, identity))
        Log::Warning("AppInfo: ", kContentPath, ": ", problem);
    return identity;
}

std::unique_ptr<IAppInfo> IAppInfo::CreateDefault() {
    return std::make_unique<DesktopAppInfo>(LoadAppIdentity());
}

}  // namespace engine::device
