/*
 * Keeps the desktop's pretend list of installed apps, which starts empty by default.
 */
#include "engine/device/AppQuery.h"

namespace engine::device {

std::unique_ptr<IAppQuery> IAppQuery::CreateDefault() {
    return std::make_unique<DesktopAppQuery>();
}

void DesktopAppQuery::SetInstalled(std::string_view packageId, bool installed) {
    // Adding twice or removing an absent id changes nothing.
    if (installed)
        installed_.emplace(packageId);
    else if (auto it = installed_.find(packageId); it != installed_.end())
        installed_.erase(it);
}

}  // namespace engine::device
