#pragma once
// The game's key-value preference store: int, float and text values under text keys, kept in
// "prefs.db" in the data folder. A set is saved to the disk before it returns (see
// PreferenceStore); reads come from memory.
//
// Values are typed: a key set as an int answers the default to GetFloat and GetString, and
// the other way round; nothing converts. The first use opens DataFolder::Path() when no
// folder was opened. Safe to call from any thread.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
  public:
    // Opens <folder>/prefs.db (closing the store that was open). Answers false when the store
    // can only run in memory for this run.
    static bool Open(const std::filesystem::path& folder);
    static void Close();
    static bool IsOpen();

    // Each answers true once the value is on the disk; the value holds for this run either way.
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    // Every set is saved already; this writes again whatever failed to write before. True when
    // the disk holds every value.
    static bool Save();

    // Every key as one JSON object, keys sorted: {"GOLD": {"type": "int", "value": 5}, ...}.
    static std::string DumpJson();
    // Sets one value given as text (see PrefArgument.h): "KEY=int:5", "KEY=float:0.5",
    // "KEY=str:TEXT", "KEY=5", "KEY=0.5". False with a message in error on a bad argument.
    static bool ApplySetArgument(std::string_view argument, std::string& error);
};

}  // namespace engine
