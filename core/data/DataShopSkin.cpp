/*
 * Passes the four lists to the reflector under their own names, after the base asset's fields.
 */
#include "core/data/DataShopSkin.h"

void DataShopSkin::Reflect(engine::Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("listDataShopHats", listDataShopHats);
    r.Field("listDataShopSkins", listDataShopSkins);
    r.Field("listDataShopPets", listDataShopPets);
    r.Field("listDataShopSkills", listDataShopSkills);
}
