#pragma once
// Lets the player pick a picture from the device's gallery. Pick asks for one file of a MIME
// type ("image/*") under a title, and answers at once with the permission result: a denied
// permission starts no pick and never calls back. Otherwise the callback comes once, later,
// on the main thread: the picked file (somewhere on the device; the game copies it into the
// data folder with Files::Import), or nullopt when the player cancelled. A new Pick while one
// is waiting cancels the waiting one.
//
// On the desktop the pick is the next picture dropped on the window (DesktopGalleryPicker::
// OfferFile), Escape cancels it; --gallery-pick FILE answers every pick with that file at
// once, and a headless run without it answers every pick with nullopt. Tests use
// TestGalleryPicker.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::device {

enum class GalleryPermission { Denied = 0, Granted = 1, ShouldAsk = 2 };

std::string_view ToString(GalleryPermission permission);

struct GalleryRequest {
    std::string title;
    std::string mimeType = "image/*";
};

class IGalleryPicker {
  public:
    using Callback = std::function<void(const std::optional<std::filesystem::path>& file)>;

    virtual ~IGalleryPicker() = default;
    virtual GalleryPermission Pick(const GalleryRequest& request, Callback onDone) = 0;
    // A pick is waiting for its answer.
    virtual bool Picking() const = 0;

    static std::unique_ptr<IGalleryPicker> CreateDefault();
};

struct DesktopGallerySettings {
    // Every pick answers this file (the --gallery-pick flag), whatever it is.
    std::optional<std::filesystem::path> answer;
    // Without an answer: wait for a file dropped on the window (windowed runs), or answer
    // nullopt at once (headless runs: nothing can be dropped).
    bool waitForDrop = true;
};

class DesktopGalleryPicker : public IGalleryPicker {
  public:
    explicit DesktopGalleryPicker(DesktopGallerySettings settings = {});

    GalleryPermission Pick(const GalleryRequest& request, Callback onDone) override;
    bool Picking() const override { return static_cast<bool>(waiting_); }
    const GalleryRequest& LastRequest() const { return request_; }

    // A file dropped on the window. It answers the waiting pick when it is a readable file of
    // the asked type (for "image/*": .png, .jpg, .jpeg, .bmp, .gif, .webp); otherwise, or with
    // no pick waiting, it is ignored with a log line and false.
    bool OfferFile(const std::filesystem::path& file);
    // The player closed the picker: the waiting pick answers nullopt.
    void Cancel();

  private:
    void Answer(std::optional<std::filesystem::path> file);

    DesktopGallerySettings settings_;
    GalleryRequest request_;
    Callback waiting_;
    std::shared_ptr<DesktopGalleryPicker*> self_;  // weak copies go with answers
};

}  // namespace engine::device
