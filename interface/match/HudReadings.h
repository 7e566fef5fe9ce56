#pragma once
// What the match HUD reads of the player: its health and the magazine of its gun. Each is one
// function so the HUD does not care where the values live.
#include <optional>

class Character;

struct HudHealth {
    float current = 0;
    float max = 0;
    // Critical means below full health.
    bool IsCritical() const { return current < max; }
};

struct HudMagazine {
    int current = 0;
    int capacity = 0;
};

namespace hudreadings {

// The player's health (a player without a health component reads as unhurt at its role's
// maximum, 100 when the role's data gives none).
HudHealth PlayerHealth(const Character* player);
// The player's gun magazine; none unless the player's role is a gunner role.
std::optional<HudMagazine> PlayerMagazine(const Character* player);

}  // namespace hudreadings
