#pragma once
// Asks the device whether another app is installed (the promotion panel leaves installed apps
// out). The desktop has none unless told (DesktopAppQuery); tests use TestAppQuery.
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine::device {

// A plain package id: letters, digits, "." and "_", a letter first, at most 100 characters.
// Only such an id may name a file or a saved key.
bool IsPlainPackageId(std::string_view packageId);

class IAppQuery {
  public:
    virtual ~IAppQuery() = default;
    virtual bool IsInstalled(std::string_view packageId) = 0;

    static std::unique_ptr<IAppQuery> CreateDefault();
};

class DesktopAppQuery : public IAppQuery {
  public:
    explicit DesktopAppQuery(std::set<std::string, std::less<>> installed = {})
        : installed_(std::move(installed)) {}
    bool IsInstalled(std::string_view packageId) override { return installed_.count(packageId) > 0; }
    void SetInstalled(std::string_view packageId, bool installed);

  private:
    std::set<std::string, std::less<>> installed_;
};

}  // namespace engine::device
