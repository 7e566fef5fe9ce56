/*
 * Reflects the base asset's fields first, then the two item lists.
 */
#include "core/data/ShopEventData.h"

void ShopEventData::Reflect(engine::Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("nextbotDatas", nextbotDatas);
    r.Field("skinDatas", skinDatas);
}
