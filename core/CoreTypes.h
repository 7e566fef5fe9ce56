#pragma once
// The registration of the game's foundations (core/ apart from the match): the hub,
// data assets, rules, sound and the screen framework; and that of every engine library they
// use.
// Calling it again is harmless.

void RegisterCoreTypes();
