#include "interface/outline/OutlinePass.h"

#include <algorithm>

#include "interface/outline/OutlineFeature.h"

namespace Plugins::Outline {

OutlinePass::OutlinePass(engine::RenderPassEvent event, OutlineFeature* feature) : _feature(feature) {
    renderPassEvent = event;
}

bool OutlinePass::HasObject(const engine::GameObject* gameObject) const {
    return std::any_of(_objects.begin(), _objects.end(),
                       [&](const OutlineObject& o) { return o.GameObject() == gameObject; });
}

void OutlinePass::RegisterObject(engine::GameObject* gameObject,
                                 std::vector<engine::Ref<engine::Renderer>> renderers,
                                 IOutlineSettings* settings, bool checkExisting) {
    if (checkExisting && HasObject(gameObject)) return;
    _objects.emplace_back(gameObject, std::move(renderers), settings);
}

void OutlinePass::UnregisterObject(const engine::GameObject* gameObject) {
    auto it = std::find_if(_objects.begin(), _objects.end(),
                           [&](const OutlineObject& o) { return o.GameObject() == gameObject; });
    if (it != _objects.end()) _objects.erase(it);
}

void OutlinePass::Execute(engine::RenderContext&, const engine::CameraData&) {
    // Objects whose object is gone are dropped here, so a destroyed outline never draws.
    std::erase_if(_objects, [](const OutlineObject& o) { return o.GameObject() == nullptr; });
    OutlineFeature* feature = _feature.get();
    if (_objects.empty() || !feature || !feature->Resources()) return;
    // The mask and blur draws are still to come (they need the two outline shaders); until
    // then a registered object is kept but draws nothing.
}

}  // namespace Plugins::Outline
