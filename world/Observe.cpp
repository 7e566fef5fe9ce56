/*
 * Looks up the marker's image lazily, searching again on later calls while none is found.
 */
#include "world/Observe.h"

#include "characters/Character.h"

engine::ui::Image* Observe::Image() {
    if (!image) image = GetComponent<engine::ui::Image>();
    return image.get();
}

void Observe::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("target", target);
    r.Field("character", character);
}
