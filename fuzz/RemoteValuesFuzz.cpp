// Any text as a remote configuration answer: when it is JSON, its values become defaults and
// fetched values, and every getter answers for every key without crashing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/device/RemoteConfigValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetEnabled(false), true);
    (void)quiet;
    engine::Json json = engine::Json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    engine::device::RemoteConfigValues values;
    values.SetDefaults(json);
    values.SetFetched(json);
    values.Activate();
    if (!json.is_object()) return 0;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        (void)values.HasRemoteValue(key);
        (void)values.GetBool(key, false);
        (void)values.GetInt(key, 0);
        (void)values.GetLong(key, 0);
        (void)values.GetDouble(key, 0);
        (void)values.GetString(key, "");
    }
    return 0;
}
