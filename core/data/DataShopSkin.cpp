#include "core/data/DataShopSkin.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_ASSET(DataShopSkin)

void DataShopSkin::Reflect(engine::Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("listDataShopHats", listDataShopHats);
    r.Field("listDataShopSkins", listDataShopSkins);
    r.Field("listDataShopPets", listDataShopPets);
    r.Field("listDataShopSkills", listDataShopSkills);
}
