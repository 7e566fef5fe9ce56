/*
 * Checks package ids by their characters and keeps the desktop's set of installed ids, which
 * starts empty by default.
 */
#include "engine/device/AppQuery.h"

namespace engine::device {

bool IsPlainPackageId(std::string_view packageId) {
    constexpr size_t kMaxLength = 100;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (packageId.empty() || packageId.size() > kMaxLength || !letter(packageId.front())) return false;
    // Digits, dots and underscores pass only after the first letter: "a.b2" passes, "2a" and "a/b"
    // do not.
    for (char c : packageId)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '.' && c != '_') return false;
    return true;
}

std::unique_ptr<IAppQuery> IAppQuery::CreateDefault() {
    return std::make_unique<DesktopAppQuery>();
}

void DesktopAppQuery::SetInstalled(std::string_view packageId, bool installed) {
    if (installed)
        installed_.emplace(packageId);
    else if (auto it = installed_.find(packageId); it != installed_.end())
        installed_.erase(it);
}

}  // namespace engine::device
