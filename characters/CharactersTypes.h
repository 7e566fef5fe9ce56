#pragma once
// The registration of the characters and their weapons (characters/ and
// weapons/); and that of core, the services and animation.
// Calling it again is harmless.

void RegisterCharactersTypes();
