#pragma once
// What every run does before its first frame and after its last, windowed or headless.
#include <string>

#include "app/App.h"

namespace app {

// Logging, strictness, seed, content and data folders, the preference store, layers and the
// build list; then the first scene of the build list is queued. False (with a message) when
// the run cannot start.
bool Boot(const Options& options, std::string& error);
// The summary line of a run: frames, game seconds and the loaded scenes.
std::string Summary();
// Strict runs end at the first escaped exception: its message, or empty.
std::string StrictFailure();
void Shutdown();

}  // namespace app
