#pragma once
// The persistent data folder: where the preference store, the crash log and the files the
// game keeps between runs (the player's face picture, downloaded promotion images) live.
// The program sets it once at start from --data DIR (or BOTCHASE_DATA); tests point it at a
// temporary folder.
#include <filesystem>

namespace engine {

class DataFolder {
  public:
    // Creates the folder when missing and makes it the data folder. Answers false (and keeps
    // the previous folder) when it cannot be created.
    static bool Set(const std::filesystem::path& path);
    // The data folder as an absolute path. When nothing was set yet, the per-user default
    // (see DefaultPath) is set first.
    static std::filesystem::path Path();
    static bool IsSet();
    // Forgets the folder (tests).
    static void Reset();

    // BOTCHASE_DATA when the environment has it (and it is not empty), else defaultPath.
    static std::filesystem::path FromEnvironmentOr(const std::filesystem::path& defaultPath);
    // The per-user data folder on the desktop: $XDG_DATA_HOME/botchase, else
    // $HOME/.local/share/botchase, else botchase-data under the system temporary folder.
    static std::filesystem::path DefaultPath();
};

}  // namespace engine
