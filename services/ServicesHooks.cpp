/*
 * Lets the services reach the game through two replaceable static functions. Each wrapper calls
 * its hook when one is set and otherwise logs a fallback.
 */
#include "services/ServicesHooks.h"

#include "engine/base/Log.h"

std::function<int()> ServicesHooks::currentLevel;
std::function<void(std::string_view)> ServicesHooks::showDialog;

int ServicesHooks::CurrentLevel() {
    if (currentLevel) return currentLevel();
    engine::Log::Info("ServicesHooks: no player data linked; the current level reads 1");
    return 1;
}

void ServicesHooks::ShowDialog(std::string_view message) {
    if (showDialog) {
        showDialog(message);
        return;
    }
    engine::Log::Info("ServicesHooks: dialog \"", message, "\" (no dialog linked)");
}

void ServicesHooks::Reset() {
    // Assigning nullptr empties the function, so the tests above take their fallback again.
    currentLevel = nullptr;
    showDialog = nullptr;
}
