/*
 * Carries out GET requests one at a time on a worker thread and hands each result back to the main
 * thread. Get and Download wrap a blocking Fetch in a job; Work takes jobs from the front of the
 * queue, and Answer posts the callback together with its result. mutex_ guards the queue and
 * stopping_, which the callers, the worker and the destructor share. A request refused up front
 * skips the queue, so its callback can come before those of requests made earlier.
 */
#include "engine/device/DesktopHttp.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <span>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/device/Reachability.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Files.h"

namespace engine::device {

std::unique_ptr<IHttp> IHttp::CreateDefault() {
    return std::make_unique<DesktopHttp>();
}

bool SplitUrl(std::string_view url, std::string& origin, std::string& path) {
    size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return false;
    std::string_view scheme = url.substr(0, schemeEnd);
    if (scheme != "http" && scheme != "https") return false;
    size_t hostStart = schemeEnd + 3;
    size_t pathStart = url.find_first_of("/?#", hostStart);
    std::string_view host =
        url.substr(hostStart, pathStart == std::string_view::npos ? url.npos : pathStart - hostStart);
    if (host.empty() || host.find('@') != std::string_view::npos || host.front() == ':') return false;
    origin = std::string(url.substr(0, hostStart)) + std::string(host);
    path = pathStart == std::string_view::npos ? "/" : std::string(url.substr(pathStart));
    if (size_t hash = path.find('#'); hash != std::string::npos) path.erase(hash);
    if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
    return true;
}

DesktopHttp::DesktopHttp(DesktopHttpSettings settings)
    : settings_(settings), self_(std::make_shared<DesktopHttp*>(this)) {}

// Jobs still waiting are dropped without an answer. The join comes after the lock is released,
// because the worker needs mutex_ to see stopping_ and would otherwise never finish. Without any
// queued request there was no thread, hence the joinable test.
DesktopHttp::~DesktopHttp() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

template <class R>
void DesktopHttp::Answer(std::function<void(const R&)> onDone, R result) {
    // Nothing is posted once the service is going: at the program's exit the main-thread
    // queue may be gone before the registry drops this service.
    std::lock_guard lock(mutex_);
    // The test and the post share one lock, so the destructor cannot set stopping_ between them.
    if (stopping_) return;
    MainThread::Post([weak = std::weak_ptr(self_), onDone = std::move(onDone), result = std::move(result)] {
        // The service may have gone after the post. self_ is then destroyed, the weak reference
        // has expired and the callback is dropped.
        if (!weak.lock() || !onDone) return;
        Errors::Guard("web request callback", [&] { onDone(result); });
    });
}

// The first request starts the thread. Doing so under the lock is fine: the new thread blocks on
// mutex_ until the job is in the queue.
void DesktopHttp::Enqueue(std::string url, std::function<void()> run) {
    std::lock_guard lock(mutex_);
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
    jobs_.push_back({std::move(url), std::move(run)});
    wake_.notify_one();
}

void DesktopHttp::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // The condition is tested before sleeping and after each wake-up, so a notify sent
            // while the worker was busy is not lost and a spurious wake-up does no harm.
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs without the lock: Fetch and Answer take mutex_ themselves, and it is not recursive.
        // Callers can also queue more requests meanwhile.
        job.run();
    }
}

namespace {

// Where a redirect's Location points, from the address that answered it.
std::string Follow(const std::string& origin, const std::string& path, const std::string& location) {
    // npos is the largest size_t, so a Location without ':' fails the second test, while
    // "mailto:x", which has no '/', passes it and is then refused by SplitUrl.
    if (location.find("://") != std::string::npos || location.find(':') < location.find('/'))
        return location;  // absolute, any scheme: SplitUrl judges it
    if (location.starts_with("//")) return origin.substr(0, origin.find("://") + 1) + location;
    if (location.starts_with("/")) return origin + location;
    // The query goes first, so that a '/' inside it is not taken for a folder: "c" from
    // "/a/b?x=/y" leads to "/a/c".
    std::string base = path.substr(0, path.find_first_of("?"));
    return origin + base.substr(0, base.rfind('/') + 1) + location;
}

}  // namespace

uint64_t DesktopHttp::Limit(HttpKind kind) const {
    switch (kind) {
        case HttpKind::Picture:
            return settings_.maxPictureBytes;
        case HttpKind::Video:
            return settings_.maxVideoBytes;
        case HttpKind::Answer:
            break;
    }
    return settings_.maxAnswerBytes;
}

// Blocks until the request ends. Each pass of the loop is one hop with a fresh client and
// response, so nothing of a redirect's answer reaches the next one. A failure is told by a
// non-empty error; a status such as 404 is not a failure here and keeps its body.
HttpResponse DesktopHttp::Fetch(const std::string& url, uint64_t maxBytes) {
    using Clock = std::chrono::steady_clock;
    // A steady clock, so that setting the system time neither stretches nor cuts the request.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(settings_.totalTimeoutSeconds);
    std::string address = url;
    for (int hop = 0;; ++hop) {
        HttpResponse response;
        std::string origin, path;
        if (!SplitUrl(address, origin, path)) {
            response.error =
                hop == 0 ? "not an http or https address" : "a redirect to a non-http(s) address";
            return response;
        }
        httplib::Client client(origin);
        if (!client.is_valid()) {
            response.error = "cannot make a client for " + origin;
            return response;
        }
        // Each hop gets what is left of the request's whole time, at most its own limits.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // A remainder under one millisecond is truncated to 0 and counts as run out.
        if (left <= 0) {
            response.error = "no answer within " + std::to_string(settings_.totalTimeoutSeconds) + " s";
            return response;
        }
        // Gives seconds and the remaining microseconds, as the client takes them: with 3500 ms
        // left, a 5 s setting becomes (3, 500000).
        auto limit = [left](int seconds) {
            const long long ms = std::min<long long>(left, seconds * 1000LL);
            return std::make_pair(static_cast<time_t>(ms / 1000), static_cast<time_t>((ms % 1000) * 1000));
        };
        const auto connect = limit(settings_.connectTimeoutSeconds);
        const auto read = limit(settings_.readTimeoutSeconds);
        client.set_connection_timeout(connect.first, connect.second);
        client.set_read_timeout(read.first, read.second);
        // Redirects are followed by this loop instead, so each hop passes SplitUrl, counts towards
        // maxRedirects and shares the deadline.
        client.set_follow_location(false);

        bool tooLarge = false;
        bool tooLate = false;
        std::string location;
        // The first callback runs once the headers are in, the second for each piece of the body.
        // Returning false from either ends the transfer.
        httplib::Result result = client.Get(
            path,
            [&](const httplib::Response& r) {
                response.status = r.status;
                response.contentType = r.get_header_value("Content-Type");
                // A 3xx answer without a Location leaves this empty and is returned like any other
                // answer.
                if (r.status >= 300 && r.status < 400) location = r.get_header_value("Location");
                return true;
            },
            [&](const char* data, size_t length) {
                // The read timeout limits each wait for data, not their sum. A server that keeps
                // sending a little at a time is stopped here.
                if (Clock::now() > deadline) {
                    tooLate = true;
                    return false;
                }
                if (!location.empty()) return true;  // a redirect's body is not kept
                // Tested before the append, so the body never grows past maxBytes; exactly
                // maxBytes still passes.
                if (response.body.size() + length > maxBytes) {
                    tooLarge = true;
                    return false;
                }
                response.body.append(data, length);
                // Lets the destructor's join return without waiting for the rest of the body.
                std::lock_guard lock(mutex_);
                return !stopping_;
            });
        // The flags come before the result: a transfer stopped by a callback also makes result
        // fail, and would be reported with the library's general error for it.
        if (tooLate) {
            response.body.clear();
            response.error = "no answer within " + std::to_string(settings_.totalTimeoutSeconds) + " s";
        } else if (tooLarge) {
            response.body.clear();
            response.error = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
        } else if (!result) {
            response.body.clear();
            response.error = httplib::to_string(result.error());
        } else {
            response.status = result->status;
            if (!location.empty()) {
                // hop is the number of redirects already followed. With maxRedirects at 3, hops 0
                // to 2 may go on, and a redirect answered at hop 3 fails.
                if (hop >= settings_.maxRedirects) {
                    response.body.clear();
                    response.error = "more than " + std::to_string(settings_.maxRedirects) + " redirects";
                    return response;
                }
                address = Follow(origin, path, location);
                continue;
            }
        }
        return response;
    }
}

// The network is asked about when the request is made, not again when its turn comes. The address
// is copied because url may no longer be valid by the time the worker runs the job.
void DesktopHttp::Get(std::string_view url, std::function<void(const HttpResponse&)> onDone) {
    if (!NetworkReachable()) {
        HttpResponse offline;
        offline.error = "no network";
        Answer(std::move(onDone), std::move(offline));
        return;
    }
    std::string address(url);
    Enqueue(address, [this, address, onDone = std::move(onDone)]() mutable {
        HttpResponse response = Fetch(address, Limit(HttpKind::Answer));
        if (!response.error.empty()) Log::Info("DesktopHttp: GET ", address, " failed: ", response.error);
        Answer(std::move(onDone), std::move(response));
    });
}

// The target and the network are checked before anything is queued, so a bad name costs no
// transfer. The body is held in memory up to the limit of its kind and written only once it is
// complete.
void DesktopHttp::Download(std::string_view url, std::string_view dataName, HttpKind kind,
                           std::function<void(const DownloadResult&)> onDone) {
    DownloadResult refused;
    std::optional<std::filesystem::path> target = Files::Resolve(dataName);  // logs a refusal
    if (!target || *target == DataFolder::Path())
        refused.error = "the file would not lie inside the data folder";
    else if (!NetworkReachable())
        refused.error = "no network";
    if (!refused.error.empty()) {
        Answer(std::move(onDone), std::move(refused));
        return;
    }
    std::string address(url);
    std::string name(dataName);
    Enqueue(address,
            [this, address, name, limit = Limit(kind), file = *target, onDone = std::move(onDone)]() mutable {
                HttpResponse response = Fetch(address, limit);
                DownloadResult result;
                result.status = response.status;
                result.error = response.error;
                // Fetch passes error statuses through; turning them into an error here keeps a
                // server's error page from being saved as the file.
                if (result.error.empty() && !response.ok())
                    result.error = "HTTP status " + std::to_string(response.status);
                if (result.error.empty()) {
                    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(response.body.data()),
                                                   response.body.size());
                    // The write happens on the worker, from a view of the response's body without
                    // another copy. file and bytes are set only when it succeeds, while status is
                    // kept either way.
                    if (Files::WriteAtomic(name, bytes)) {
                        result.file = file;
                        result.bytes = bytes.size();
                    } else {
                        result.error = "cannot write " + name;
                    }
                }
                if (!result.error.empty())
                    Log::Info("DesktopHttp: download ", address, " failed: ", result.error);
                Answer(std::move(onDone), std::move(result));
            });
}

}  // namespace engine::device
