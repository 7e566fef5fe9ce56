#pragma once
// Reminder texts by kind. In content the map's keys are the TypeNoti value names
// ("Spin", "Open_App"); a key that names no kind is logged and left out.
#include <map>
#include <string>

#include "core/data/DataNoti.h"
#include "core/data/TypeNoti.h"
#include "engine/scene/Content.h"

class DataNotification : public engine::DataAsset {
  public:
    std::map<TypeNoti, DataNoti> DictDataNoti;

    void Reflect(engine::Reflector& r) override;

    // The texts of that kind; none when the asset has no entry for it.
    const DataNoti* Get(TypeNoti type) const;

  private:
    // The map as content holds it, by value name.
    std::map<std::string, DataNoti> byName_;
};
