/*
 * Loads the wheel's settings and draws a random slot.
 */
#include "core/data/DataLuckyWheel.h"

#include "engine/base/Random.h"

void DataLuckyWheel::Reflect(engine::Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("NumberSpinDaily", NumberSpinDaily);
    r.Field("ListDataRewrds", ListDataRewrds);
    r.Field("ListDataReceiveFrees", ListDataReceiveFrees);
}

int DataLuckyWheel::GetIdLuckyWheel() const {
    // On an empty wheel the 0 is not a valid index, so check the list first.
    return engine::Random::Range(0, static_cast<int>(ListDataRewrds.size()));
}
