#pragma once
// Opening links in tests: every link asked for, in order, and the answer the test sets. Links
// the real openers refuse are refused here too, and recorded in `refused`.
#include <string>
#include <vector>

#include "engine/device/UrlOpener.h"

namespace engine::device {

class TestUrlOpener : public IUrlOpener {
  public:
    bool Open(std::string_view url) override {
        if (!IsOpenableUrl(url)) {
            refused.emplace_back(url);
            return false;
        }
        urls.emplace_back(url);
        return answer;
    }
    bool answer = true;
    std::vector<std::string> urls;
    std::vector<std::string> refused;
};

}  // namespace engine::device
