/*
 * Runs an httplib server on a loopback port, with routes that give tests plain text, binary data,
 * redirects and a slow body. The constructor registers the routes, binds a free port and starts
 * two threads: one serves, the other is a watchdog that stops the server when Stop is called or
 * the lifetime runs out. Stop raises a flag under the mutex, wakes the watchdog and joins both
 * threads.
 */
#include "tests/engine/device/LoopbackServer.h"

namespace engine::device::testing {

LoopbackServer::LoopbackServer() : LoopbackServer(std::function<void(httplib::Server&)>()) {}

LoopbackServer::LoopbackServer(const std::function<void(httplib::Server&)>& moreRoutes) {
    server_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response& res) {
        // The count goes up before the comparison: request 50 still reaches its route, request 51
        // gets a 503 and is counted too.
        if (++requests_ <= kMaxRequests) return httplib::Server::HandlerResponse::Unhandled;
        res.status = 503;
        return httplib::Server::HandlerResponse::Handled;
    });
    server_.Get("/text", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hello from the loopback", "text/plain");
    });
    server_.Get("/query", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(
            "package=" + req.get_param_value("PackageName") + ";platform=" + req.get_param_value("Platform"),
            "text/plain");
    });
    server_.Get("/picture", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(Picture(), "application/octet-stream");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(Big(), "application/octet-stream");
    });
    server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
    // /hops/N redirects N times (relative addresses) before it lands on /text.
    server_.Get(R"(/hops/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        int n = std::stoi(req.matches[1].str());
        // A bare number is a relative address: from /hops/3 the target "2" leads to /hops/2.
        res.set_redirect(n <= 1 ? "/text" : std::to_string(n - 1));
    });
    // A byte every 100 ms, for up to 30 s, while the client reads.
    server_.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
            // The offset is the number of bytes sent so far, one per call, so 300 of them make the
            // 30 s.
            if (offset >= 300) {
                sink.done();
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return sink.write("x", 1);
        });
    });
    server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/passwd");
    });

    // Added before the port is bound, so no request can arrive ahead of its route.
    if (moreRoutes) moreRoutes(server_);

    port_ = server_.bind_to_any_port("127.0.0.1");
    // Without a port no thread starts, running() is false and Stop has nothing to join.
    if (port_ <= 0) return;
    listener_ = std::thread([this] { server_.listen_after_bind(); });
    watchdog_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        // The predicate also catches a Stop that came before this wait began, and ignores wakeups
        // without a cause.
        stopped_.wait_for(lock, kLifetime, [this] { return stopping_; });
        server_.stop();
    });
    // stop() only reaches a server whose accept loop runs: wait for it (bounded).
    for (int i = 0; i < 500 && !server_.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

LoopbackServer::~LoopbackServer() {
    Stop();
}

void LoopbackServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    // The joinable checks let Stop run twice, as when the destructor follows a test's own call.
    if (watchdog_.joinable()) watchdog_.join();
    server_.stop();
    if (listener_.joinable()) listener_.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string LoopbackServer::Picture() {
    std::string bytes;
    for (int round = 0; round < 4; ++round)
        for (int b = 0; b < 256; ++b)
            bytes.push_back(static_cast<char>(b));
    return bytes;
}

std::string LoopbackServer::Big() {
    return std::string(64 * 1024, 'b');
}

}  // namespace engine::device::testing
