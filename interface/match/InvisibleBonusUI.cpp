/*
 * Applying the bonus hands two resources to the collector of the current player, then hides the
 * button.
 */
#include "interface/match/InvisibleBonusUI.h"

#include <limits>

#include "characters/Character.h"
#include "world/CollectibleResource.h"
#include "world/Collector.h"

void InvisibleBonusUI::Apply() {
    Character* player = PlayerOrLog();
    if (Collector* collector = player ? Collector::Of(*player) : nullptr) {
        constexpr float forever = std::numeric_limits<float>::infinity();
        collector->AddResource(CollectibleResource(CollectibleType::Invisible, 1, forever, 1));
        collector->AddResource(CollectibleResource(CollectibleType::ReduceDetectRange, forever, -1, 1));
    }
    // Runs whether or not a player with a collector was found.
    Hide();
}
