/*
 * Registers the mask component and reflects its one field; touch clipping itself happens in the
 * event system's Walk.
 */
#include "engine/ui/Mask.h"

#include "engine/scene/TypeRegistry.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Mask)

void Mask::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("showMaskGraphic", showMaskGraphic);
}

}  // namespace engine::ui
