#pragma once
// The match's registration: the game and level managers, spawning, the fall-back
// plane and the loading screen; and that of the characters and the world.
// Calling it again is harmless.

void RegisterMatchTypes();
