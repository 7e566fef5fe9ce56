/*
 * Decides which links may leave the game and builds store links from package ids. A store page
 * passes IsPackageId and StorePageUrl and then the virtual Open, so it meets the same check as
 * other links. The desktop opener records, logs and tells its listeners.
 */
#include "engine/device/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"

namespace engine::device {

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}
}  // namespace

bool IsOpenableUrl(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string scheme = Lower(url.substr(0, colon));
    if (scheme != "http" && scheme != "https" && scheme != kStoreScheme) return false;
    std::string_view rest = url.substr(colon + 1);
    if (!rest.starts_with("//") || rest.size() <= 2) return false;
    // Unsigned, so bytes from 0x80 up (UTF-8 text) do not compare as negative and fail the blank
    // test.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

bool IsPackageId(std::string_view id) {
    int parts = 0;
    size_t start = 0;
    // With <= an empty id or a trailing dot still yields an empty part, which fails: "com.game."
    // splits into "com", "game" and "".
    while (start <= id.size()) {
        size_t dot = id.find('.', start);
        std::string_view part =
            id.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (part.empty() || !std::isalpha(static_cast<unsigned char>(part.front()))) return false;
        for (unsigned char c : part)
            if (!std::isalnum(c) && c != '_') return false;
        ++parts;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts >= 2;
}

std::string StorePageUrl(std::string_view packageId) {
    return std::string(kStoreScheme) + "://details?id=" + std::string(packageId);
}

bool IUrlOpener::OpenStorePage(std::string_view packageId) {
    // A valid id holds letters, digits, underscores and dots, so it needs no escaping in the
    // link's query.
    if (!IsPackageId(packageId)) {
        Log::Warning("UrlOpener: not a package id: \"", packageId, "\"");
        return false;
    }
    return Open(StorePageUrl(packageId));
}

std::unique_ptr<IUrlOpener> IUrlOpener::CreateDefault() {
    return std::make_unique<DesktopUrlOpener>();
}

bool DesktopUrlOpener::Open(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("DesktopUrlOpener: refused link \"", url, "\" (only http, https and ", kStoreScheme,
                     " links open)");
        return false;
    }
    lastUrl_ = std::string(url);
    ++opened_;
    Log::Info("DesktopUrlOpener: open ", url);
    listeners_.Call(lastUrl_);
    return true;
}

}  // namespace engine::device
