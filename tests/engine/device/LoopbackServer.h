#pragma once
// A web server on 127.0.0.1 for the web-request tests. It serves a few fixed paths, counts the
// requests it answered, refuses to answer more than kMaxRequests, and stops by itself after
// kLifetime even if a test forgets to. A test may add routes of its own before it starts.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine::device::testing {

class LoopbackServer {
  public:
    static constexpr int kMaxRequests = 50;
    static constexpr std::chrono::seconds kLifetime{60};

    LoopbackServer();
    explicit LoopbackServer(const std::function<void(httplib::Server&)>& moreRoutes);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool running() const { return port_ > 0; }
    std::string Url(const std::string& path) const;
    int requests() const { return requests_.load(); }
    // The body served at /picture: every byte value, a few times over.
    static std::string Picture();
    // The body served at /big.
    static std::string Big();

    void Stop();

  private:
    httplib::Server server_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::thread listener_;
    std::thread watchdog_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
};

}  // namespace engine::device::testing
