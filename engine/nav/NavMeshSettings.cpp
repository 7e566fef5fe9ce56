/*
 * Passes reflection on to the bake settings, so their fields show up on the component.
 */
#include "engine/nav/NavMeshSettings.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {

void NavMeshSettings::Reflect(Reflector& r) {
    Component::Reflect(r);
    settings.Reflect(r);
}

ENGINE_REGISTER_COMPONENT(NavMeshSettings)

}  // namespace engine
