/*
 * Answers switches from one process-wide table of overrides, falling back to the caller's default.
 */
#include "core/TovaskRemoteConfig.h"

std::map<std::string, bool, std::less<>>& TovaskRemoteConfig::Values() {
    // Built on first use. The std::less<> comparison lets find take a string_view without building
    // a string.
    static std::map<std::string, bool, std::less<>> values;
    return values;
}

bool TovaskRemoteConfig::GetBoolConfig(std::string_view key, bool defaultValue) {
    auto& values = Values();
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void TovaskRemoteConfig::SetBoolForTests(std::string_view key, bool value) {
    Values()[std::string(key)] = value;
}

void TovaskRemoteConfig::ClearForTests() {
    Values().clear();
}
