#pragma once
// The pipeline feature that outlines chosen objects. Its passes, one per pass event, are made
// once per run and shared by every instance of the feature (both pipeline assets list it), so
// an object stays registered when the active asset is swapped.
#include <memory>
#include <vector>

#include "engine/render/RenderPipeline.h"
#include "engine/scene/Object.h"
#include "interface/outline/OutlinePass.h"
#include "interface/outline/OutlineResources.h"

namespace Plugins::Outline {

class OutlineFeature : public engine::RenderFeature {
  public:
    // Every pass event of the pipeline, in order.
    static const std::vector<engine::RenderPassEvent>& PassEvents();

    OutlineResources* Resources() const { return _resources.get(); }
    void SetResources(OutlineResources* resources) { _resources = resources; }

    void Create() override;
    void AddRenderPasses(engine::RenderPassQueue& queue, const engine::CameraData& camera) override;

    static bool IsInitialized() { return _isInitialized; }
    static bool RegisterObject(engine::GameObject* gameObject, IOutlineSettings* settings);
    static bool RegisterObject(engine::GameObject* gameObject, engine::Renderer* renderer,
                               IOutlineSettings* settings);
    static bool RegisterObject(engine::GameObject* gameObject,
                               const std::vector<engine::Ref<engine::Renderer>>* renderers,
                               IOutlineSettings* settings);
    static void UnregisterObject(const engine::GameObject* gameObject);
    static bool HasObject(const engine::GameObject* gameObject, const IOutlineSettings* settings);

    // The renderers an object is outlined with under a mode, IgnoreOutline honoured.
    static std::vector<engine::Ref<engine::Renderer>> CollectRenderers(engine::GameObject* gameObject,
                                                                       EOutlineUpdateMode mode);
    // The same into a list kept from frame to frame (no allocation once it has the room).
    static void CollectRenderers(engine::GameObject* gameObject, EOutlineUpdateMode mode,
                                 std::vector<engine::Ref<engine::Renderer>>& out);
    // Forgets the passes (tests start each case afresh).
    static void ResetForTests();

    void Reflect(engine::Reflector& r) override;

  private:
    static OutlinePass* PassOf(engine::RenderPassEvent event);

    engine::Ref<OutlineResources> _resources;
    static inline bool _isInitialized = false;
    static inline std::vector<std::unique_ptr<OutlinePass>> _outlinePasses;
};

}  // namespace Plugins::Outline
