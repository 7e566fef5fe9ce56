/*
 * Enters the navigation components in TypeRegistry, each under a string name equal to its class
 * name.
 */
#include "engine/nav/NavTypes.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBridge.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterNavTypes() {
    // The scene library's types are registered here too, so a caller needs no separate call for
    // them.
    RegisterSceneTypes();
    TypeRegistry::Register<NavMeshAgent>("NavMeshAgent");
    TypeRegistry::Register<NavMeshBridge>("NavMeshBridge");
    TypeRegistry::Register<NavMeshObstacle>("NavMeshObstacle");
    TypeRegistry::Register<NavMeshSettings>("NavMeshSettings");
    TypeRegistry::Register<NavMeshSource>("NavMeshSource");
}

}  // namespace engine
