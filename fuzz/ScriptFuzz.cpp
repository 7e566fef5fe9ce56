// Any text as an injected script: it loads or says why, and never crashes or reads past it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Script.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetEnabled(false), true);
    (void)quiet;
    app::ScriptPlayer player;
    std::string error;
    const bool ok = player.Load(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!ok && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
