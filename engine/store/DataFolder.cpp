/*
 * Keeps one data folder path for the whole process, behind a mutex. Set turns a candidate into an
 * absolute, existing folder before storing it. Path hands the stored one out and, while there is
 * none, takes one from the environment or the per-user default and puts it through Set too, so
 * both ways give the same form.
 */
#include "engine/store/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {
struct FolderState {
    std::mutex mutex;
    std::filesystem::path path;  // absolute; empty until set
};
FolderState& State() {
    static FolderState s;
    return s;
}
}  // namespace

bool DataFolder::Set(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.empty()) {
        Log::Error("DataFolder: an empty path is not a data folder");
        return false;
    }
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (ec) {
        Log::Error("DataFolder: cannot make ", path.string(), " absolute: ", ec.message());
        return false;
    }
    // Folds "." and ".." parts, so "/a/./b/../c" is stored as "/a/c"; Files compares paths part by
    // part and relies on this form.
    absolute = absolute.lexically_normal();
    std::filesystem::create_directories(absolute, ec);
    if (ec || !std::filesystem::is_directory(absolute, ec)) {
        Log::Error("DataFolder: cannot create ", absolute.string(), ": ", ec ? ec.message() : "not a folder");
        return false;
    }
    std::lock_guard lock(State().mutex);
    State().path = absolute;
    return true;
}

std::filesystem::path DataFolder::Path() {
    {
        // The inner scope releases the mutex before Set takes it: std::mutex is not recursive, so
        // still holding it there would deadlock.
        std::lock_guard lock(State().mutex);
        if (!State().path.empty()) return State().path;
    }
    std::filesystem::path fallback = FromEnvironmentOr(DefaultPath());
    Log::Info("DataFolder: none set, using ", fallback.string());
    if (!Set(fallback)) {
        std::error_code ec;
        std::filesystem::path temp = std::filesystem::temp_directory_path(ec) / "botchase-data";
        Log::Error("DataFolder: falling back to ", temp.string());
        Set(temp);
    }
    std::lock_guard lock(State().mutex);
    return State().path;
}

bool DataFolder::IsSet() {
    std::lock_guard lock(State().mutex);
    return !State().path.empty();
}

void DataFolder::Reset() {
    std::lock_guard lock(State().mutex);
    State().path.clear();
}

std::filesystem::path DataFolder::FromEnvironmentOr(const std::filesystem::path& defaultPath) {
    const char* value = std::getenv("BOTCHASE_DATA");
    // The value may be relative here, since Set makes it absolute against the working directory.
    if (value != nullptr && value[0] != '\0') return std::filesystem::path(value);
    return defaultPath;
}

std::filesystem::path DataFolder::DefaultPath() {
    // Both variables count only when they begin with "/", so a relative or empty value falls
    // through to the next choice.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
        return std::filesystem::path(xdg) / "botchase";
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        return std::filesystem::path(home) / ".local" / "share" / "botchase";
    std::error_code ec;
    return std::filesystem::temp_directory_path(ec) / "botchase-data";
}

}  // namespace engine
