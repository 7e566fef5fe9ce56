#pragma once
// Opening links in tests: every link asked for, in order; the answer is the test's.
#include <string>
#include <vector>

#include "engine/device/UrlOpener.h"

namespace engine::device {

class TestUrlOpener : public IUrlOpener {
  public:
    bool Open(std::string_view url) override {
        urls.emplace_back(url);
        return answer;
    }
    bool answer = true;
    std::vector<std::string> urls;
};

}  // namespace engine::device
