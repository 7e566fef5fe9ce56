/*
 * Passes the gold list to the reflector after the base fields.
 */
#include "core/data/DataRewardLeaderBoard.h"

void DataRewardLeaderBoard::Reflect(engine::Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("ListRewardGolds", ListRewardGolds);
}
