#include "engine/device/UrlOpener.h"

#include "engine/base/Log.h"

namespace engine::device {

std::unique_ptr<IUrlOpener> IUrlOpener::CreateDefault() {
    return std::make_unique<DesktopUrlOpener>();
}

bool DesktopUrlOpener::Open(std::string_view url) {
    size_t scheme = url.find(':');
    if (url.empty() || scheme == std::string_view::npos || scheme == 0) {
        Log::Warning("DesktopUrlOpener: not a link: \"", url, "\"");
        return false;
    }
    lastUrl_ = std::string(url);
    ++opened_;
    Log::Info("DesktopUrlOpener: open ", url);
    return true;
}

}  // namespace engine::device
