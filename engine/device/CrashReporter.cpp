/*
 * Makes the default crash reporter, a DesktopCrashReporter writing to its own file name inside the
 * data folder.
 */
#include "engine/device/CrashReporter.h"

#include "engine/device/DesktopCrashReporter.h"
#include "engine/store/DataFolder.h"

namespace engine::device {

std::unique_ptr<ICrashReporter> ICrashReporter::CreateDefault() {
    return std::make_unique<DesktopCrashReporter>(DataFolder::Path() / DesktopCrashReporter::kFileName);
}

}  // namespace engine::device
