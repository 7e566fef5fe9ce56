#pragma once
// Web requests for tests: nothing goes out. Every request is kept; the test answers it, and a
// successful download answer is written through engine::Files as the desktop one would.
// Paths outside the data folder are refused at the call, as on the desktop.
#include <functional>
#include <string>
#include <vector>

#include "engine/device/Http.h"

namespace engine::device {

class TestHttp : public IHttp {
  public:
    struct Request {
        std::string url;
        std::string dataName;  // downloads only
        bool download = false;
        HttpKind kind = HttpKind::Answer;
        bool answered = false;
        std::function<void(const HttpResponse&)> onGet;
        std::function<void(const DownloadResult&)> onDownload;
    };

    void Get(std::string_view url, std::function<void(const HttpResponse&)> onDone) override;
    void Download(std::string_view url, std::string_view dataName, HttpKind kind,
                  std::function<void(const DownloadResult&)> onDone) override;

    // Answers request `index` with an HTTP answer (status 0 with an error: no answer came).
    bool Answer(size_t index, const HttpResponse& response);
    size_t Unanswered() const;

    std::vector<Request> requests;
    int refused = 0;  // downloads refused at the call (their callback ran at once)
};

}  // namespace engine::device
