#pragma once
// What the services ask of the game's player data and screens, until those are linked in:
// the saved level record's level (the "current_level" user property) and the one-line dialog
// ("No Internet!", "No Video!"). The program sets both at start-up; unset, the level is 1 and
// a dialog becomes a log line.
#include <functional>
#include <string_view>

class ServicesHooks {
  public:
    static std::function<int()> currentLevel;
    static std::function<void(std::string_view message)> showDialog;

    static int CurrentLevel();
    static void ShowDialog(std::string_view message);
    // Back to the unset behaviour (tests).
    static void Reset();
};
