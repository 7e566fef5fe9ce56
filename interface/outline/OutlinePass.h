#pragma once
// The outlines drawn at one pass event of the pipeline: the objects registered for it, in
// registration order.
//
// Each frame, for each object: its silhouette goes into a mask, the mask is blurred along x into
// a second target, and along y onto the camera's picture where the mask is empty, in the
// object's colour. The work is limited to the screen rectangle the object's outline can reach
// (its renderers' projected bounds grown by the blur's reach), and an object with no renderer
// on screen, or with a width of 0, costs nothing.
//
// The masks and the first blur are drawn before the camera's own picture starts, into two
// four-channel targets shared by every object: objects whose rectangles overlap take separate
// channels. Only the last blur goes into the camera's picture, so a frame switches targets
// twice whatever the number of outlines (a switch is what costs on a tiled or software
// renderer).
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/RenderPipeline.h"
#include "engine/scene/Object.h"
#include "interface/outline/OutlineObject.h"

namespace Plugins::Outline {

class OutlineFeature;
class OutlineResources;

class OutlinePass : public engine::RenderPass {
  public:
    OutlinePass(engine::RenderPassEvent event, OutlineFeature* feature);

    // The pipeline renderer (camera) that enqueued the pass.
    void Setup(const engine::CameraData& renderer) { _renderer = renderer.camera; }

    bool HasObject(const engine::GameObject* gameObject) const;
    // With checkExisting, an object already present is not added again.
    void RegisterObject(engine::GameObject* gameObject, std::vector<engine::Ref<engine::Renderer>> renderers,
                        IOutlineSettings* settings, bool checkExisting);
    // Removes the first entry of the object.
    void UnregisterObject(const engine::GameObject* gameObject);
    // Holds at least one object.
    bool IsActive() const { return !_objects.empty(); }
    // Holds an object with a renderer on a layer the camera draws (any camera when none is given).
    bool IsActiveFor(const engine::Camera* camera) const;
    const std::vector<OutlineObject>& Objects() const { return _objects; }

    void Prepare(engine::RenderContext& context, const engine::CameraData& camera) override;
    void Execute(engine::RenderContext& context, const engine::CameraData& camera) override;

  private:
    // An object to outline this frame, the rectangles (x, y, width, height in pixels of the
    // camera's view) of its three steps (mask, horizontal blur, vertical blur), and the channel
    // of the targets it takes in its round of targets.
    struct Item {
        OutlineObject* object;
        float width;
        engine::Vec4 maskRect, blurRect, outlineRect;
        int channel = 0, round = 0;
    };
    // The masks and first blurs of one round's objects, into the two targets.
    void RecordMasks(engine::CommandBuffer& cmd, OutlineResources& resources, int round);
    // Their outlines onto the camera's picture.
    void RecordOutlines(engine::CommandBuffer& cmd, OutlineResources& resources, int round);
    void Blur(engine::CommandBuffer& cmd, OutlineResources& resources, const Item& item, int pass);

    // The feature that made the passes; its resources are what they draw with.
    engine::Ref<OutlineFeature> _feature;
    engine::Ref<engine::Camera> _renderer;
    std::vector<OutlineObject> _objects;
    std::vector<Item> _items;  // this camera's, reused from frame to frame
    int _rounds = 0;
    const engine::Camera* _prepared = nullptr;  // the camera whose masks are drawn
    // One block for every object's outline: each recorded draw keeps a copy of its values.
    static inline engine::MaterialPropertyBlock _materialProperties;
};

}  // namespace Plugins::Outline
