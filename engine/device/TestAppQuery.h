#pragma once
// The installed-app question in tests: the test lists what is installed and sees every
// question asked.
#include <set>
#include <string>
#include <vector>

#include "engine/device/AppQuery.h"

namespace engine::device {

class TestAppQuery : public IAppQuery {
  public:
    bool IsInstalled(std::string_view packageId) override {
        asked.emplace_back(packageId);
        return installed.count(std::string(packageId)) > 0;
    }
    std::set<std::string> installed;
    std::vector<std::string> asked;
};

}  // namespace engine::device
