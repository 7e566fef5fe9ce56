#include "app/Script.h"
#include "engine/device/DesktopServices.h"
#include "engine/ui/UiPath.h"

namespace app {

void InstallScriptHooks(ScriptPlayer& player) {
    ScriptPlayer::Hooks hooks;
    hooks.tap = [](const std::string& path) { return engine::ui::TapPath(path); };
    hooks.network = [](bool reachable) { engine::device::SetDesktopReachable(reachable); };
    player.SetHooks(std::move(hooks));
}

}  // namespace app
