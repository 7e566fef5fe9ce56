#pragma once
// A crash reporter for tests: keeps every call in memory for the test to read.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/CrashReporter.h"

namespace engine::device {

class TestCrashReporter : public ICrashReporter {
  public:
    void Log(std::string_view message) override { logs.emplace_back(message); }
    void RecordException(std::string_view message) override { exceptions.emplace_back(message); }
    void SetCustomKey(std::string_view key, std::string_view value) override {
        keys[std::string(key)] = std::string(value);
    }
    void SetUserId(std::string_view id) override { userId = std::string(id); }

    std::vector<std::string> logs;
    std::vector<std::string> exceptions;
    std::map<std::string, std::string> keys;
    std::string userId;
};

}  // namespace engine::device
