#pragma once
// The event shop's items: NextBot faces and skins.
#include <vector>

#include "core/hub/ItemEventData.h"
#include "engine/scene/Content.h"

class ShopEventData : public engine::DataAsset {
  public:
    std::vector<ItemEventData> nextbotDatas;
    std::vector<ItemEventData> skinDatas;

    void Reflect(engine::Reflector& r) override;
};
