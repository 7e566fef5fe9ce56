/*
 * Passes reflection on to the embedded bake settings.
 */
#include "engine/nav/NavMeshSettings.h"

namespace engine {

void NavMeshSettings::Reflect(Reflector& r) {
    Component::Reflect(r);
    settings.Reflect(r);
}

}  // namespace engine
