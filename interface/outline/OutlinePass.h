#pragma once
// The outlines drawn at one pass event of the pipeline: the objects registered for it, in
// registration order.
#include <vector>

#include "engine/render/RenderPipeline.h"
#include "engine/scene/Object.h"
#include "interface/outline/OutlineObject.h"

namespace Plugins::Outline {

class OutlineFeature;

class OutlinePass : public engine::RenderPass {
  public:
    OutlinePass(engine::RenderPassEvent event, OutlineFeature* feature);

    bool HasObject(const engine::GameObject* gameObject) const;
    // With checkExisting, an object already present is not added again.
    void RegisterObject(engine::GameObject* gameObject, std::vector<engine::Ref<engine::Renderer>> renderers,
                        IOutlineSettings* settings, bool checkExisting);
    // Removes the first entry of the object.
    void UnregisterObject(const engine::GameObject* gameObject);
    // Holds at least one object.
    bool IsActive() const { return !_objects.empty(); }
    const std::vector<OutlineObject>& Objects() const { return _objects; }

    void Execute(engine::RenderContext& context, const engine::CameraData& camera) override;

  private:
    // The feature that made the passes; its resources are what they draw with.
    engine::Ref<OutlineFeature> _feature;
    std::vector<OutlineObject> _objects;
};

}  // namespace Plugins::Outline
