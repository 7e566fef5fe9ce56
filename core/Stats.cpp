/*
 * Passes the whole record to the player-data manager, or logs a warning and drops the save without
 * one.
 */
#include "core/Stats.h"

#include "core/PlayerDataManager.h"
#include "engine/base/Log.h"

void Stats::Save() const {
    PlayerDataManager* manager = PlayerDataManager::Instance();
    if (!manager) {
        engine::Log::Warning("Stats: no player-data manager; the stats were not saved");
        return;
    }
    manager->SetStats(*this);
}
