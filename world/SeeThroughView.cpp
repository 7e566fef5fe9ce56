/*
 * Keeps one holder reference per slot and switches the global render pipeline as holders come and
 * go.
 */
#include "world/SeeThroughView.h"

#include <array>

namespace SeeThroughView {
namespace {
std::array<engine::Ref<engine::Component>, 2> holders;
}

void Hold(Holder slot, engine::Component* holder, engine::RenderPipelineAsset* eyeAsset) {
    holders[static_cast<size_t>(slot)] = holder;
    engine::GraphicsSettings::setRenderPipeline(eyeAsset);
}

void Release(Holder slot, engine::RenderPipelineAsset* defaultAsset) {
    holders[static_cast<size_t>(slot)] = nullptr;
    // The caller's slot is already empty here, and a destroyed holder tests false, so a live
    // holder in the other slot decides.
    for (const auto& h : holders)
        if (h) return;
    engine::GraphicsSettings::setRenderPipeline(defaultAsset);
}

bool IsHeld(Holder slot) {
    return static_cast<bool>(holders[static_cast<size_t>(slot)]);
}

}  // namespace SeeThroughView
