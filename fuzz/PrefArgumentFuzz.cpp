// Any text as a --prefs-set argument: parsed into a key and a typed value, or refused with a
// reason; a parsed key is never empty.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/store/PrefArgument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::PrefArgument parsed;
    std::string error;
    const bool ok =
        engine::ParsePrefArgument(std::string_view(reinterpret_cast<const char*>(data), size), parsed, error);
    if (ok && parsed.key.empty()) __builtin_trap();
    if (!ok && error.empty()) __builtin_trap();
    return 0;
}
