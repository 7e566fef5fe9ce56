#include "app/Script.h"

namespace app {

void InstallScriptHooks(ScriptPlayer& player) { player.SetHooks({}); }

}  // namespace app
