/*
 * Queues web requests in memory and sends nothing; a request stays pending until Answer is called
 * with its index. Get and Download append to one shared list, so an index is the position in call
 * order across both kinds. Answered entries stay in the list, which keeps later indices stable.
 */
#include "engine/device/TestHttp.h"

#include <span>

#include "engine/base/Errors.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Files.h"

namespace engine::device {

void TestHttp::Get(std::string_view url, std::function<void(const HttpResponse&)> onDone) {
    Request r;
    r.url = std::string(url);
    r.onGet = std::move(onDone);
    requests.push_back(std::move(r));
}

void TestHttp::Download(std::string_view url, std::string_view dataName, HttpKind kind,
                        std::function<void(const DownloadResult&)> onDone) {
    std::optional<std::filesystem::path> target = Files::Resolve(dataName);
    // A name that resolves to the data folder itself names no file, so it is refused too. A
    // refused download is counted but takes no index.
    if (!target || *target == DataFolder::Path()) {
        ++refused;
        DownloadResult result;
        result.error = "the file would not lie inside the data folder";
        if (onDone) Errors::Guard("web request callback", [&] { onDone(result); });
        return;
    }
    Request r;
    r.url = std::string(url);
    r.dataName = std::string(dataName);
    r.kind = kind;
    r.download = true;
    r.onDownload = std::move(onDone);
    requests.push_back(std::move(r));
}

bool TestHttp::Answer(size_t index, const HttpResponse& response) {
    if (index >= requests.size() || requests[index].answered) return false;
    Request& r = requests[index];
    // Marked before the callback runs, so a second Answer for this index, even from inside it,
    // returns false.
    r.answered = true;
    if (!r.download) {
        if (r.onGet) Errors::Guard("web request callback", [&] { r.onGet(response); });
        return true;
    }
    DownloadResult result;
    result.status = response.status;
    result.error = response.error;
    // A 404 without an error text becomes "HTTP status 404"; a given error is kept. Either way the
    // write below is skipped.
    if (result.error.empty() && !response.ok())
        result.error = "HTTP status " + std::to_string(response.status);
    if (result.error.empty()) {
        std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(response.body.data()),
                                       response.body.size());
        if (Files::WriteAtomic(r.dataName, bytes)) {
            result.file = *Files::Resolve(r.dataName);
            result.bytes = bytes.size();
        } else {
            // The status stays as answered, say 200; the error text alone makes ok() false.
            result.error = "cannot write " + r.dataName;
        }
    }
    if (r.onDownload) Errors::Guard("web request callback", [&] { r.onDownload(result); });
    return true;
}

size_t TestHttp::Unanswered() const {
    size_t n = 0;
    for (const Request& r : requests)
        n += !r.answered;
    return n;
}

}  // namespace engine::device
