/*
 * Passes the reward list to the reflector after the base fields.
 */
#include "core/data/DataRewardEndGame.h"

void DataRewardEndGame::Reflect(engine::Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("Datas", Datas);
}
