/*
 * Connects a booster button to the rewarded video: Request starts the video and returns at once,
 * and the grant runs later from the reward callback. A grant can then use PlayerOrLog to find who
 * receives the boost.
 */
#include "world/BoosterVideo.h"

#include <string>

#include "core/hub/ILevel.h"
#include "engine/base/Log.h"
#include "services/AdManager.h"

namespace BoosterVideo {

void Request(engine::Component* button, std::string_view placement, std::function<void()> grant) {
    using TovaskTeam::Sdk::Services::Ads::AdManager;
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        engine::Log::Warning(std::string(placement) + ": no advertisement layer; no boost");
        return;
    }
    // The callback may run after the button is destroyed; this reference then tests false, where a
    // raw pointer would dangle.
    engine::Ref<engine::Component> self = button;
    auto status = ads->ShowAdsReward(
        [self, grant = std::move(grant)](int) {
            if (self) grant();
        },
        placement, true);
    AdManager::ShowStatusMessage(status);
}

Character* PlayerOrLog(std::string_view booster) {
    ILevel* level = ILevel::Instance();
    Character* player = level ? level->Player() : nullptr;
    // A load began while the video ran: nobody to give the boost to.
    if (!player) engine::Log::Warning(std::string(booster) + ": the level has no player; nothing granted");
    return player;
}

}  // namespace BoosterVideo
