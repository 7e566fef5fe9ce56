/*
 * Finds the renderer on the owner's object, checks the slot, then hands out the material; callers
 * must be ready for null.
 */
#include "core/scene/MaterialSlot.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

engine::Material* OwnMaterialAt(engine::Component& owner, int slot) {
    engine::Renderer* renderer = owner.GetComponent<engine::Renderer>();
    if (!renderer) {
        engine::Log::Warning(owner.Describe(), ": no renderer; nothing to animate");
        return nullptr;
    }
    // Checked against the shared count first, so a bad slot is refused before materials() is
    // called.
    if (slot < 0 || slot >= renderer->sharedMaterialCount()) {
        engine::Log::Warning(owner.Describe(), ": no material in slot ", slot, "; nothing to animate");
        return nullptr;
    }
    std::vector<engine::Material*> list = renderer->materials();
    // The returned list is checked as well; a shorter one gives null without a log line.
    return slot < static_cast<int>(list.size()) ? list[slot] : nullptr;
}
