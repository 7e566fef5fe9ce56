#pragma once
// Opens a link outside the game (the store page, a promoted app). The desktop stand-in only
// logs it and remembers it (DesktopUrlOpener); tests use TestUrlOpener.
#include <memory>
#include <string>
#include <string_view>

namespace engine::device {

class IUrlOpener {
  public:
    virtual ~IUrlOpener() = default;
    // False when the link cannot be opened (an empty one, one without a scheme).
    virtual bool Open(std::string_view url) = 0;

    static std::unique_ptr<IUrlOpener> CreateDefault();
};

class DesktopUrlOpener : public IUrlOpener {
  public:
    bool Open(std::string_view url) override;
    const std::string& lastUrl() const { return lastUrl_; }
    int opened() const { return opened_; }

  private:
    std::string lastUrl_;
    int opened_ = 0;
};

}  // namespace engine::device
