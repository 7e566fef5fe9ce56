/*
 * Lists the look settings for reflection after the base asset's own; the constant ScopeFactor is
 * not among them.
 */
#include "characters/CameraConfig.h"

void CameraConfig::Reflect(engine::Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("sensitivityX", sensitivityX);
    r.Field("sensitivityY", sensitivityY);
    r.Field("minimumY", minimumY);
    r.Field("maximumY", maximumY);
    r.Field("isScope", isScope);
}
