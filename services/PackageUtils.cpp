/*
 * Asks the device's app query about a package and turns an exception into a logged false, so
 * callers need no handler.
 */
#include "services/PackageUtils.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/device/AppQuery.h"
#include "engine/device/Registry.h"

bool PackageUtils::CheckInstalled(std::string_view package) {
    try {
        return engine::device::Registry::Get<engine::device::IAppQuery>().IsInstalled(package);
    } catch (const std::exception& e) {
        // Only this log line tells a failed query from an absent app.
        engine::Log::Warning("PackageUtils: cannot ask whether ", package, " is installed: ", e.what());
        return false;
    }
}
