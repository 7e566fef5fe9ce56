#pragma once
// The services' registration: the game service, ads and mediation, and the
// analytics hook; and that of core.
// Calling it again is harmless.

void RegisterServicesTypes();
