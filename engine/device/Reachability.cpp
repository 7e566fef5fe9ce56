/*
 * Supplies the default reachability service and a shortcut that asks whichever one the registry
 * holds.
 */
#include "engine/device/Reachability.h"

#include "engine/device/Registry.h"

namespace engine::device {

std::unique_ptr<IReachability> IReachability::CreateDefault() {
    return std::make_unique<DesktopReachability>();
}

bool NetworkReachable() {
    return Registry::Get<IReachability>().IsReachable();
}

}  // namespace engine::device
