/*
 * Asks the installed provider on every call and caches nothing, so a changed level shows at once.
 */
#include "core/helpers/DisplayedLevel.h"

namespace {
DisplayedLevel::Provider& Current() {
    static DisplayedLevel::Provider provider;
    return provider;
}
}  // namespace

int DisplayedLevel::Get() {
    return Current() ? Current()() : 1;
}

void DisplayedLevel::SetProvider(Provider provider) {
    Current() = std::move(provider);
}
