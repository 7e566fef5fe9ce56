#include "core/data/DataRewardLeaderBoard.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_ASSET(DataRewardLeaderBoard)

void DataRewardLeaderBoard::Reflect(engine::Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("ListRewardGolds", ListRewardGolds);
}
