/*
 * Exposes the two tracked object references to reflection; targetName and updateCount stay out of
 * it.
 */
#include "world/Tracker.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(Tracker)

void Tracker::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("CenterObject", CenterObject);
    r.Field("TrackingTarget", TrackingTarget);
}
