/*
 * Answers a request for a file with a preset path, with nothing, or with a file dropped on the
 * window. Pick keeps the request and its callback; OfferFile or Cancel ends the wait through
 * Answer, which posts the callback to the main thread. A non-empty waiting_ means that a pick is
 * open, and there is at most one: a new Pick first answers the older one with no file.
 */
#include "engine/device/GalleryPicker.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"

namespace engine::device {
namespace {

// Goes by the extension alone, in either case: "A.JPG" passes. The unsigned char matters because
// tolower is undefined for negative values.
bool IsPicture(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    static const std::array<const char*, 6> kinds = {".png", ".jpg", ".jpeg", ".bmp", ".gif", ".webp"};
    return std::any_of(kinds.begin(), kinds.end(), [&](const char* k) { return ext == k; });
}

}  // namespace

std::string_view ToString(GalleryPermission permission) {
    switch (permission) {
        case GalleryPermission::Denied:
            return "Denied";
        case GalleryPermission::Granted:
            return "Granted";
        case GalleryPermission::ShouldAsk:
            return "ShouldAsk";
    }
    return "?";
}

std::unique_ptr<IGalleryPicker> IGalleryPicker::CreateDefault() {
    return std::make_unique<DesktopGalleryPicker>();
}

DesktopGalleryPicker::DesktopGalleryPicker(DesktopGallerySettings settings)
    : settings_(std::move(settings)), self_(std::make_shared<DesktopGalleryPicker*>(this)) {}

GalleryPermission DesktopGalleryPicker::Pick(const GalleryRequest& request, Callback onDone) {
    if (waiting_) Answer(std::nullopt);
    request_ = request;
    waiting_ = std::move(onDone);
    // An empty callback would look like no pick at all, and calling it in Answer would throw, so a
    // function that does nothing takes its place.
    if (!waiting_) waiting_ = [](const std::optional<std::filesystem::path>&) {};
    if (settings_.answer) {
        Log::Info("DesktopGalleryPicker: '", request.title, "' (", request.mimeType, ") answered with ",
                  settings_.answer->string());
        std::error_code ec;
        Answer(std::filesystem::absolute(*settings_.answer, ec));
    } else if (!settings_.waitForDrop) {
        Log::Info("DesktopGalleryPicker: '", request.title, "' (", request.mimeType,
                  "): no window to drop a file on; no picture");
        Answer(std::nullopt);
    } else {
        Log::Info("DesktopGalleryPicker: '", request.title, "' (", request.mimeType,
                  "): waiting for a file dropped on the window (Escape: none)");
    }
    // Says only that the request was taken; whether a file was chosen comes through the callback.
    return GalleryPermission::Granted;
}

// A refused file leaves the pick open, so another one can be dropped.
bool DesktopGalleryPicker::OfferFile(const std::filesystem::path& file) {
    if (!waiting_) {
        Log::Info("DesktopGalleryPicker: ", file.string(), " dropped with no pick waiting; ignored");
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) || ::access(file.c_str(), R_OK) != 0) {
        Log::Warning("DesktopGalleryPicker: ", file.string(), " is not a readable file; ignored");
        return false;
    }
    const bool wantsPicture = request_.mimeType.rfind("image/", 0) == 0;
    if (wantsPicture && !IsPicture(file)) {
        Log::Warning("DesktopGalleryPicker: ", file.string(), " is not a picture; ignored");
        return false;
    }
    Answer(std::filesystem::absolute(file, ec));
    return true;
}

void DesktopGalleryPicker::Cancel() {
    if (!waiting_) return;
    Log::Info("DesktopGalleryPicker: closed; no picture");
    Answer(std::nullopt);
}

void DesktopGalleryPicker::Answer(std::optional<std::filesystem::path> file) {
    Callback fn = std::move(waiting_);
    // A moved-from function has no specified state, so it is emptied by hand. The pick is thus
    // closed before its callback runs, and the callback can start a new one.
    waiting_ = nullptr;
    MainThread::Post([weak = std::weak_ptr(self_), fn = std::move(fn), file = std::move(file)] {
        if (!weak.lock()) return;
        Errors::Guard("gallery pick callback", [&] { fn(file); });
    });
}

}  // namespace engine::device
