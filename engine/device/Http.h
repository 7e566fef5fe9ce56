#pragma once
// Web requests: a GET whose answer is text, and a download into a file of the data folder.
// Both are asynchronous: the callback runs later on the main thread, during a frame, never
// inside the call. Failures are answers (ok() false with a reason), never exceptions. A
// download whose file would lie outside the data folder is refused before anything is sent,
// and a failed download leaves the file that was there as it was.
//
// The desktop implementation is DesktopHttp; tests use TestHttp or a loopback server.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine::device {

struct HttpResponse {
    int status = 0;  // the HTTP status; 0 when no answer came
    std::string body;
    std::string contentType;
    std::string error;  // empty when an answer came
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

struct DownloadResult {
    int status = 0;
    std::filesystem::path file;  // where it was written (set when ok)
    uint64_t bytes = 0;
    std::string error;
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

// What a request fetches: each kind has its own size limit.
enum class HttpKind { Answer, Picture, Video };

class IHttp {
  public:
    virtual ~IHttp() = default;

    // An answer (HttpKind::Answer).
    virtual void Get(std::string_view url, std::function<void(const HttpResponse&)> onDone) = 0;
    // dataName as engine::Files takes it ("/AppPromotion/Image/x"). Written only when the
    // whole answer came with a 2xx status, within the limit of its kind.
    virtual void Download(std::string_view url, std::string_view dataName, HttpKind kind,
                          std::function<void(const DownloadResult&)> onDone) = 0;

    // The desktop implementation with its default settings.
    static std::unique_ptr<IHttp> CreateDefault();
};

}  // namespace engine::device
