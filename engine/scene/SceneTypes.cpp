/*
 * Makes the transform component known to content under the name "Transform".
 */
#include "engine/scene/SceneTypes.h"

#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterSceneTypes() {
    TypeRegistry::Register<Transform>("Transform");
}

}  // namespace engine
