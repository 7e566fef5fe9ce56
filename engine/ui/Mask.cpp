/*
 * Adds the mask's one setting to the reflected component fields.
 */
#include "engine/ui/Mask.h"

namespace engine::ui {

void Mask::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("showMaskGraphic", showMaskGraphic);
}

}  // namespace engine::ui
