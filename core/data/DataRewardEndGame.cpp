#include "core/data/DataRewardEndGame.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_ASSET(DataRewardEndGame)

void DataRewardEndGame::Reflect(engine::Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("Datas", Datas);
}
