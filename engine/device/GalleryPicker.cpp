/*
 * Holds at most one waiting pick and answers it from a dropped file, a cancel or a newer pick. All
 * three go through Answer, which empties the waiting slot at once and queues the callback for the
 * main thread.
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

// Judges by the extension alone, in any letter case: "Photo.JPG" gives ".jpg" and passes. The
// contents are not looked at.
bool IsPicture(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // The unsigned char matters: tolower is undefined for negative values, which bytes of a
    // non-ASCII name can be.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    static const std::array<const char*, 6> kinds = {".png", ".jpg", ".jpeg", ".bmp", ".gif", ".webp"};
    return std::any_of(kinds.begin(), kinds.end(), [&](const char* k) { return ext == k; });
}

}  // namespace

std::unique_ptr<IGalleryPicker> IGalleryPicker::CreateDefault() {
    return std::make_unique<DesktopGalleryPicker>();
}

DesktopGalleryPicker::DesktopGalleryPicker() : self_(std::make_shared<DesktopGalleryPicker*>(this)) {}

void DesktopGalleryPicker::Pick(Callback onDone) {
    // The old pick is answered first, so its nullopt is queued ahead of anything the new pick
    // gets.
    if (waiting_) Answer(std::nullopt);
    waiting_ = std::move(onDone);
    // An empty callback is replaced by one that does nothing, because an empty waiting_ means no
    // pick is waiting and OfferFile would refuse the file.
    if (!waiting_) waiting_ = [](const std::optional<std::filesystem::path>&) {};
    Log::Info("DesktopGalleryPicker: waiting for a picture dropped on the window");
}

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
    if (!IsPicture(file)) {
        Log::Warning("DesktopGalleryPicker: ", file.string(), " is not a picture; ignored");
        return false;
    }
    // Made absolute so that the answer does not depend on the working directory when it is used.
    Answer(std::filesystem::absolute(file, ec));
    return true;
}

void DesktopGalleryPicker::Cancel() {
    if (waiting_) Answer(std::nullopt);
}

void DesktopGalleryPicker::Answer(std::optional<std::filesystem::path> file) {
    Callback fn = std::move(waiting_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly. Picking is
    // then false before the callback runs, and the callback can start a new pick.
    waiting_ = nullptr;
    MainThread::Post([weak = std::weak_ptr(self_), fn = std::move(fn), file = std::move(file)] {
        if (!weak.lock()) return;
        Errors::Guard("gallery pick callback", [&] { fn(file); });
    });
}

}  // namespace engine::device
