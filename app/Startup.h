#pragma once
// What every run does before its first frame and after its last, windowed or headless.
#include <filesystem>
#include <string>

#include "app/App.h"

namespace app {

// Every library's registration (the types content names, the hooks into the frame): the
// game's top library and the UI renderer, which together reach every other. Boot calls it.
void RegisterTypes();

// The content folder when neither --content nor BOTCHASE_CONTENT names one: the source tree's
// content/ for a program in its build tree; else content/ beside the program, or
// share/botchase/content beside its bin/ folder (an install).
std::filesystem::path DefaultContentFolder();

// The data folder of a run and of --prefs-dump: --data DIR, else BOTCHASE_DATA, else the
// per-user folder (engine::DataFolder::DefaultPath).
std::filesystem::path DataFolderOf(const Options& options);

// RegisterTypes, logging, strictness, seed, content and data folders, the
// preference store, layers and the build list; then the first scene of the build list is
// queued. False (with a message) when the run cannot start.
bool Boot(const Options& options, std::string& error);
// The summary line of a run: frames, game seconds and the loaded scenes.
std::string Summary();
// Strict runs end at the first escaped exception: its message, or empty.
std::string StrictFailure();
void Shutdown();

}  // namespace app
