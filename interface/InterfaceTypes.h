#pragma once
// The interface's registration: every screen and popup of the lobby, the match and
// its end, and the tutorials; and that of the match, so of every game library.
// Calling it again is harmless.

void RegisterInterfaceTypes();
