#pragma once
// Opens a link outside the game: a web page (http, https) or the platform's app store, either
// through the store's own link scheme ("market://details?id=...") or by a package id
// (OpenStorePage). Every other scheme (file, javascript, intent, ...) is refused, as are links
// with spaces or control characters: a link can come from a remote answer.
//
// The desktop stand-in (DesktopUrlOpener) logs each link and tells its listeners; tests use
// TestUrlOpener.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/device/Listeners.h"

namespace engine::device {

// The store's link scheme.
inline constexpr std::string_view kStoreScheme = "market";

// True for an http, https or store link with something after the scheme and no blanks or
// control characters; the scheme's case does not matter.
bool IsOpenableUrl(std::string_view url);
// True for a package id such as "com.botchase.game": two or more dot-separated parts, each a
// letter followed by letters, digits or underscores.
bool IsPackageId(std::string_view packageId);
// "market://details?id=" + the package id.
std::string StorePageUrl(std::string_view packageId);

class IUrlOpener {
  public:
    virtual ~IUrlOpener() = default;
    // False when the link is refused (see IsOpenableUrl) or cannot be opened.
    virtual bool Open(std::string_view url) = 0;
    // The store page of an app by its package id; false for an id that is not one.
    bool OpenStorePage(std::string_view packageId);

    static std::unique_ptr<IUrlOpener> CreateDefault();
};

class DesktopUrlOpener : public IUrlOpener {
  public:
    bool Open(std::string_view url) override;
    const std::string& lastUrl() const { return lastUrl_; }
    int opened() const { return opened_; }
    // Hears every link opened, after it was logged. Answers an id for RemoveListener.
    int AddListener(std::function<void(const std::string& url)> listener) {
        return listeners_.Add(std::move(listener));
    }
    void RemoveListener(int id) { listeners_.Remove(id); }

  private:
    std::string lastUrl_;
    int opened_ = 0;
    Listeners<const std::string&> listeners_{"url opener listener"};
};

}  // namespace engine::device
