#pragma once
// Web requests on the desktop, over plain HTTP or HTTPS (cpp-httplib). One worker thread runs
// the requests in the order they were made; each result goes to the main-thread queue. A
// request made while IReachability answers unreachable fails with "no network" and sends
// nothing. Answers larger than the limit of their kind are cut off and fail. Redirects are followed up to
// maxRedirects, each only to an http or https address, and the whole request, every hop
// included, ends after totalTimeoutSeconds. Dropping the service ends the
// request under way (as soon as more of its answer arrives, or its time runs out) and drops
// every callback still waiting.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/device/Http.h"

namespace engine::device {

struct DesktopHttpSettings {
    int connectTimeoutSeconds = 5;
    int readTimeoutSeconds = 10;
    // The largest answer of each kind.
    uint64_t maxAnswerBytes = 1u << 20;
    uint64_t maxPictureBytes = 8u << 20;
    uint64_t maxVideoBytes = 64u << 20;
    // Redirects followed, each to an http or https address only.
    int maxRedirects = 3;
    // The whole request, every hop included.
    int totalTimeoutSeconds = 20;
};

class DesktopHttp : public IHttp {
  public:
    explicit DesktopHttp(DesktopHttpSettings settings = {});
    ~DesktopHttp() override;

    void Get(std::string_view url, std::function<void(const HttpResponse&)> onDone) override;
    void Download(std::string_view url, std::string_view dataName, HttpKind kind,
                  std::function<void(const DownloadResult&)> onDone) override;

    const DesktopHttpSettings& settings() const { return settings_; }

  private:
    struct Job {
        std::string url;
        std::function<void()> run;  // on the worker
    };
    // Runs the request on the worker thread (no callbacks there).
    HttpResponse Fetch(const std::string& url, uint64_t maxBytes);
    uint64_t Limit(HttpKind kind) const;
    void Enqueue(std::string url, std::function<void()> run);
    void Work();
    template <class R>
    void Answer(std::function<void(const R&)> onDone, R result);

    DesktopHttpSettings settings_;
    std::shared_ptr<DesktopHttp*> self_;  // weak copies go with results to the main thread
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

// Splits "http://host:port/path?query" into "http://host:port" and "/path?query". False for
// addresses that are not http or https, or have no host.
bool SplitUrl(std::string_view url, std::string& origin, std::string& path);

}  // namespace engine::device
