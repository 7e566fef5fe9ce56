#include "core/data/ShopEventData.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_ASSET(ShopEventData)

void ShopEventData::Reflect(engine::Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("nextbotDatas", nextbotDatas);
    r.Field("skinDatas", skinDatas);
}
