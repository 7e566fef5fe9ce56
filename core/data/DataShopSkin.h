/*
 * All four lists share the DataShop entry type, which has no kind field, so only the containing
 * list tells an entry's kind.
 */
#pragma once
// The character shop's four item lists.
#include <vector>

#include "core/data/DataShop.h"
#include "engine/scene/Content.h"

class DataShopSkin : public engine::DataAsset {
  public:
    std::vector<DataShop> listDataShopHats;
    std::vector<DataShop> listDataShopSkins;
    std::vector<DataShop> listDataShopPets;
    std::vector<DataShop> listDataShopSkills;

    void Reflect(engine::Reflector& r) override;
};
