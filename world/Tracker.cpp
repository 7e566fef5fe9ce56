#include "world/Tracker.h"

void Tracker::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("CenterObject", CenterObject);
    r.Field("TrackingTarget", TrackingTarget);
}
