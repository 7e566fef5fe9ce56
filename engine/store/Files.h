#pragma once
// Files under the data folder. A name is a path inside the folder: "/SavedIcon.png" and
// "SavedIcon.png" both name <data folder>/SavedIcon.png, "/AppPromotion/Image/x" a file two
// folders down, and an absolute path that already lies inside the data folder is taken as it
// is. A name that would reach outside the folder ("..", a symbolic link that points out, a
// NUL byte) is refused: a log line, and the call fails without touching anything.
//
// Failures are answers (false, nullopt), never exceptions. Writes create missing parent
// folders.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
  public:
    // The full path that a name stands for, or nullopt (with a log line) when it is refused.
    // "/" (or "") names the data folder itself.
    static std::optional<std::filesystem::path> Resolve(std::string_view name);

    static bool Exists(std::string_view name);
    // The whole file; nullopt when it is missing, unreadable or refused.
    static std::optional<std::vector<uint8_t>> ReadBytes(std::string_view name);
    static std::optional<std::string> ReadText(std::string_view name);

    // Replaces the file's content in place. Quick, but a crash while writing can leave a
    // partial file; use WriteAtomic for anything that must survive.
    static bool WriteBytes(std::string_view name, std::span<const uint8_t> bytes);
    static bool WriteText(std::string_view name, std::string_view text);
    // Writes a temporary file beside the target, flushes it to the disk and renames it over
    // the target: readers (and the next run after a crash) see either the old content or the
    // new one, whole. When anything fails the old content stays and the temporary goes.
    static bool WriteAtomic(std::string_view name, std::span<const uint8_t> bytes);
    static bool WriteAtomic(std::string_view name, std::string_view text);

    // Copies one file of the data folder over another, atomically as WriteAtomic.
    static bool Copy(std::string_view fromName, std::string_view toName);
    // Copies a file from anywhere (the gallery's pick) into the data folder, atomically.
    static bool Import(const std::filesystem::path& source, std::string_view toName);
    // Deletes a file, or a folder with everything in it. True when nothing is left under the
    // name (also when nothing was there). The data folder itself is never deleted.
    static bool Delete(std::string_view name);
    // Creates a folder and its missing parents. True when the folder exists afterwards.
    static bool CreateFolder(std::string_view name);
    // Names of the entries of a folder, sorted; nullopt when it is not a folder or refused.
    static std::optional<std::vector<std::string>> ListFolder(std::string_view name);
};

}  // namespace engine
