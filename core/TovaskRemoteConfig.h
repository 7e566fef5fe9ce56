#pragma once
// Stand-in for the remote-configuration getters: every value is the caller's default, as it
// is before the remote configuration has started. Tests can set a value to see a switch
// turned off. The remote-configuration service replaces it.
#include <map>
#include <string>
#include <string_view>

class TovaskRemoteConfig {
  public:
    static bool GetBoolConfig(std::string_view key, bool defaultValue);

    // Tests: the value GetBoolConfig answers for that key from now on.
    static void SetBoolForTests(std::string_view key, bool value);
    static void ClearForTests();

  private:
    static std::map<std::string, bool, std::less<>>& Values();
};
