/*
 * Registers the services' component classes by name with the engine's type registry, after core's
 * types and the analytics hook.
 */
#include "services/ServicesTypes.h"

#include "core/CoreTypes.h"
#include "engine/scene/TypeRegistry.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "services/GameService.h"
#include "services/MediationController.h"
#include "services/NotificationManager.h"
#include "services/promotion/AppInfoItem.h"
#include "services/promotion/MoreGamePanel.h"

void RegisterServicesTypes() {
    RegisterCoreTypes();
    Analytics::Install();
    // The names are plain strings, separate from the C++ names: AdManager is registered without
    // its namespace. Renaming a class here does not rename it for whoever looks it up by text.
    engine::TypeRegistry::Register<TovaskTeam::Sdk::Services::Ads::AdManager>("AdManager");
    engine::TypeRegistry::Register<GameService>("GameService");
    engine::TypeRegistry::Register<NotificationManager>("NotificationManager");
    engine::TypeRegistry::Register<MediationController>("MediationController");
    engine::TypeRegistry::Register<MoreGamePanel>("MoreGamePanel");
    engine::TypeRegistry::Register<AppInfoItem>("AppInfoItem");
}
