/*
 * Passes the image reference to the reflector after the base fields.
 */
#include "characters/NextBotFPP.h"

#include "engine/ui/Image.h"

void NextBotFPP::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("image", image);
}
