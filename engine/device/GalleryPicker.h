#pragma once
// Lets the player pick a picture from the device's gallery. Pick answers once, later, on the
// main thread: the picked file (somewhere on the device; the game copies it into the data
// folder with Files::Import), or nullopt when the player cancelled. A new Pick while one is
// waiting cancels the waiting one.
//
// On the desktop the pick is the next picture dropped on the window (DesktopGalleryPicker::
// OfferFile); tests use TestGalleryPicker.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace engine::device {

class IGalleryPicker {
  public:
    using Callback = std::function<void(const std::optional<std::filesystem::path>& file)>;

    virtual ~IGalleryPicker() = default;
    virtual void Pick(Callback onDone) = 0;
    // A pick is waiting for its answer.
    virtual bool Picking() const = 0;

    static std::unique_ptr<IGalleryPicker> CreateDefault();
};

class DesktopGalleryPicker : public IGalleryPicker {
  public:
    DesktopGalleryPicker();

    void Pick(Callback onDone) override;
    bool Picking() const override { return static_cast<bool>(waiting_); }

    // A file dropped on the window. It answers the waiting pick when it is a readable picture
    // (.png, .jpg, .jpeg, .bmp, .gif, .webp); otherwise, or with no pick waiting, it is
    // ignored with a log line and false.
    bool OfferFile(const std::filesystem::path& file);
    // The player closed the picker: the waiting pick answers nullopt.
    void Cancel();

  private:
    void Answer(std::optional<std::filesystem::path> file);

    Callback waiting_;
    std::shared_ptr<DesktopGalleryPicker*> self_;  // weak copies go with answers
};

}  // namespace engine::device
