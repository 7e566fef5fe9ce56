#include "app/Script.h"
#include "engine/device/DesktopServices.h"

namespace app {

void InstallScriptHooks(ScriptPlayer& player) {
    ScriptPlayer::Hooks hooks;
    hooks.network = [](bool reachable) { engine::device::SetDesktopReachable(reachable); };
    player.SetHooks(std::move(hooks));
}

}  // namespace app
