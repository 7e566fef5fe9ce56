/*
 * Queues one pass that redraws the renderers on layerMask with the override material. Create must
 * run first, as it sets the owner that the pass's Execute reads.
 */
#include "engine/render/EyeFeature.h"

#include "engine/render/RenderContext.h"

namespace engine {

void EyeFeature::Create() {
    pass_.owner = this;
    // A material already set is kept; otherwise a red one, owned by fallback_, is used.
    if (!material_) {
        fallback_ = std::make_unique<Material>(ShaderKind::Solid);
        fallback_->setColor({1.f, 0.2f, 0.2f, 1.f});
        fallback_->setName("Eye override");
        material_ = fallback_.get();
    }
}

void EyeFeature::AddRenderPasses(RenderPassQueue& queue, const CameraData&) {
    // Read at each queueing, so a changed event takes effect.
    pass_.renderPassEvent = static_cast<RenderPassEvent>(event);
    queue.EnqueuePass(&pass_);
}

void EyeFeature::Pass::Execute(RenderContext& context, const CameraData&) {
    context.DrawLayers(owner->layerMask, owner->material_.get(), owner->depthAlways);
}

void EyeFeature::Reflect(Reflector& r) {
    RenderFeature::Reflect(r);
    r.Field("layerMask", layerMask);
    r.Field("overrideMaterial", material_);
    r.Field("event", event);
    r.Field("depthAlways", depthAlways);
}

}  // namespace engine
