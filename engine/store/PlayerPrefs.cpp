/*
 * Every call locks one process-wide mutex, reaches a single shared PreferenceStore and answers
 * from it. The store opens lazily: whichever call needs it first opens the file in the data
 * folder, unless Open has already chosen another folder. Typed reads go through FindTyped and copy
 * the value out before the lock is released. The mutex is not recursive, so no public method may
 * call another one while holding it.
 */
#include "engine/store/PlayerPrefs.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/base/Reflect.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PrefArgument.h"
#include "engine/store/PreferenceStore.h"

namespace engine {
namespace {

constexpr const char* kStoreFileName = "prefs.db";

struct PrefsState {
    std::mutex mutex;
    std::unique_ptr<PreferenceStore> store;
};
PrefsState& State() {
    static PrefsState s;
    return s;
}

// The open store; opens the data folder's on first use. Call with the mutex held.
PreferenceStore& Store() {
    // Calling this without the mutex could let two threads both see a null store and open the file
    // twice.
    PrefsState& s = State();
    if (!s.store) s.store = PreferenceStore::Open(DataFolder::Path() / kStoreFileName);
    return *s.store;
}

template <class T>
const T* FindTyped(std::string_view key) {
    // The pointer leads into the store's own map, so it is good only while the mutex is held and
    // the key is unchanged. A missing key and a key of another type both give null: after
    // SetInt("GOLD", 5), FindTyped<float>("GOLD") is null and GetFloat answers its default.
    const PrefValue* value = Store().Find(key);
    return value ? std::get_if<T>(value) : nullptr;
}

// A float as JSON with the digits it was given ("0.1", not 0.10000000149011612).
Json FloatJson(float value) {
    // JSON has no NaN or infinity, so these become null.
    if (!std::isfinite(value)) return Json();
    char text[32];
    // to_chars writes no terminating NUL; result.ptr marks where the digits end.
    auto result = std::to_chars(text, text + sizeof text, value);
    double shortest = 0;
    std::from_chars(text, result.ptr, shortest);
    return shortest;
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& folder) {
    // A failure here is not reported by itself; it shows when the store cannot open its file and
    // persistent() answers false.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::lock_guard lock(State().mutex);
    // Closes the old store first; the assignment alone would open the new one while the old still
    // held its file.
    State().store.reset();
    State().store = PreferenceStore::Open(folder / kStoreFileName);
    return State().store->persistent();
}

void PlayerPrefs::Close() {
    std::lock_guard lock(State().mutex);
    // Writes that failed earlier are not retried here, so call Save first to keep them. The next
    // use reopens under DataFolder::Path(), even if Open had named another folder.
    State().store.reset();
}

bool PlayerPrefs::IsOpen() {
    std::lock_guard lock(State().mutex);
    // Looks at the pointer directly, since Store() would open the store.
    return State().store != nullptr;
}

bool PlayerPrefs::SetInt(std::string_view key, int value) {
    std::lock_guard lock(State().mutex);
    return Store().Set(key, value);
}

bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(State().mutex);
    return Store().Set(key, value);
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(State().mutex);
    return Store().Set(key, std::string(value));
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    std::lock_guard lock(State().mutex);
    const int* value = FindTyped<int>(key);
    return value ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    std::lock_guard lock(State().mutex);
    const float* value = FindTyped<float>(key);
    return value ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard lock(State().mutex);
    const std::string* value = FindTyped<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    std::lock_guard lock(State().mutex);
    // True for a key of any type, even where a typed getter would answer its default.
    return Store().Find(key) != nullptr;
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(State().mutex);
    return Store().Delete(key);
}

bool PlayerPrefs::DeleteAll() {
    std::lock_guard lock(State().mutex);
    return Store().DeleteAll();
}

bool PlayerPrefs::Save() {
    std::lock_guard lock(State().mutex);
    return Store().Flush();
}

std::string PlayerPrefs::DumpJson() {
    std::lock_guard lock(State().mutex);
    Json all = Json::object();
    for (const auto& [key, value] : Store().values()) {
        Json entry = Json::object();
        entry["type"] = PrefTypeName(TypeOf(value));
        if (const int* i = std::get_if<int>(&value))
            entry["value"] = *i;
        else if (const float* f = std::get_if<float>(&value))
            entry["value"] = FloatJson(*f);
        else
            entry["value"] = std::get<std::string>(value);
        all[key] = std::move(entry);
    }
    // Keys and texts are whatever the game stored: bytes that are not UTF-8 must not throw.
    return all.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool PlayerPrefs::ApplySetArgument(std::string_view argument, std::string& error) {
    PrefArgument parsed;
    // Parsing comes before the lock and Store(), so a bad argument neither opens the store nor
    // changes a value.
    if (!ParsePrefArgument(argument, parsed, error)) return false;
    std::lock_guard lock(State().mutex);
    // A store in memory only keeps nothing past the run anyway: the value holds, as asked.
    if (!Store().Set(parsed.key, std::move(parsed.value)) && Store().persistent()) {
        error = "\"" + parsed.key + "\" holds the value for this run but could not be saved";
        return false;
    }
    return true;
}

}  // namespace engine
