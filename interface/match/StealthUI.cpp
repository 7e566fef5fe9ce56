/*
 * Grants the player one stealth resource through its Collector, and hides the button even when
 * either is missing.
 */
#include "interface/match/StealthUI.h"

#include "characters/Character.h"
#include "world/CollectibleResource.h"
#include "world/Collector.h"

void StealthUI::Apply() {
    Character* player = PlayerOrLog();
    if (Collector* collector = player ? Collector::Of(*player) : nullptr)
        collector->AddResource(CollectibleResource(CollectibleType::Stealth, 1, -1, 1));
    Hide();
}
