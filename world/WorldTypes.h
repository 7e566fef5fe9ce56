#pragma once
// The world's registration: pick-ups, side quests, doors, elevators, hiding
// spots and rooms; and that of core, the services and animation.
// Calling it again is harmless.

void RegisterWorldTypes();
