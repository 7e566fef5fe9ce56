// Any text as the saved level record: it reads into a record or is refused, and a record that
// reads writes back and reads again to the same record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/data/DataLevel.h"
#include "core/match/DataLevelText.h"
#include "engine/base/Log.h"
#include "engine/base/Reflect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetEnabled(false), true);
    (void)quiet;
    DataLevel record;
    if (!engine::FromJsonText(std::string_view(reinterpret_cast<const char*>(data), size), record)) return 0;
    (void)ToString(record);
    DataLevel again;
    if (!engine::FromJsonText(engine::ToJsonText(record), again)) __builtin_trap();
    if (engine::ToJsonText(again) != engine::ToJsonText(record)) __builtin_trap();
    return 0;
}
