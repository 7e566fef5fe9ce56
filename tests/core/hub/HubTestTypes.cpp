/*
 * Binds six component types to the string names that test content uses, so call it before loading
 * a scene or template.
 */
#include "tests/core/hub/HubTestTypes.h"

void RegisterHubTestTypes() {
    engine::TypeRegistry::Register<TestSound>("TestSound");
    engine::TypeRegistry::Register<PlacedOnly>("PlacedOnly");
    engine::TypeRegistry::Register<MissingTemplate>("MissingTemplate");
    engine::TypeRegistry::Register<CombatCounter>("CombatCounter");
    engine::TypeRegistry::Register<Spark>("Spark");
    engine::TypeRegistry::Register<Listener>("Listener");
}
