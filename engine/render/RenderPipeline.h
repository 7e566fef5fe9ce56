#pragma once
// Render pipeline assets: a named list of render features. The active asset can be swapped at
// run time (the eye view swaps in an asset with one more feature).
//
// A feature's Create runs once, the first time the asset renders; its AddRenderPasses runs for
// every camera every frame and enqueues passes. Passes run at their event number within the
// camera's frame: opaques draw between 250 and 300, transparents between 450 and 500.
//
// Content:
//   { "type": "RenderPipelineAsset", "features": ["Render/Features/EyeEnemies"] }
// where each feature is a data asset of a registered feature type.
#include <memory>
#include <vector>

#include "engine/render/RenderTarget.h"
#include "engine/scene/Content.h"

namespace engine {

class Camera;
class RenderContext;
struct DrawItem;

enum class RenderPassEvent : int {
    BeforeRendering = 0,
    BeforeRenderingShadows = 50,
    AfterRenderingShadows = 100,
    BeforeRenderingPrePasses = 150,
    AfterRenderingPrePasses = 200,
    BeforeRenderingOpaques = 250,
    AfterRenderingOpaques = 300,
    BeforeRenderingSkybox = 350,
    AfterRenderingSkybox = 400,
    BeforeRenderingTransparents = 450,
    AfterRenderingTransparents = 500,
    BeforeRenderingPostProcessing = 550,
    AfterRenderingPostProcessing = 600,
    AfterRendering = 1000,
};

// What a feature knows about the camera being drawn.
struct CameraData {
    Camera* camera = nullptr;
    // The camera's colour target as a description passes copy and change for their own targets.
    RenderTargetDesc cameraTargetDescriptor;
    // Everything the camera sees this frame, opaque and transparent.
    const std::vector<DrawItem>* visible = nullptr;
};

class RenderPass {
  public:
    virtual ~RenderPass() = default;
    RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingOpaques;
    // Before the camera binds its own target, once per frame of each camera the pass is
    // enqueued for: work that goes only into the pass's own targets belongs here. A tiled or
    // software renderer stores and reloads the camera's whole picture at a target switch in its
    // middle; here there is nothing to store yet.
    virtual void Prepare(RenderContext& /*context*/, const CameraData& /*camera*/) {}
    virtual void Execute(RenderContext& context, const CameraData& camera) = 0;
};

class RenderPassQueue {
  public:
    void EnqueuePass(RenderPass* pass) {
        if (pass) passes_.push_back(pass);
    }
    const std::vector<RenderPass*>& passes() const { return passes_; }
    void Clear() { passes_.clear(); }

  private:
    std::vector<RenderPass*> passes_;
};

class RenderFeature : public DataAsset {
  public:
    bool isActive = true;
    virtual void Create() {}
    virtual void AddRenderPasses(RenderPassQueue& queue, const CameraData& camera) = 0;
    // Layers this feature draws from the camera's visible list whatever stands in front
    // (room culling leaves them in).
    virtual int throughWallsLayers() const { return 0; }
    void Reflect(Reflector& r) override { r.Field("isActive", isActive); }

    // Runs Create once.
    void EnsureCreated();
    bool created() const { return created_; }

  private:
    bool created_ = false;
};

class RenderPipelineAsset : public DataAsset {
  public:
    // Features in order; ones added by code are owned here.
    std::vector<RenderFeature*> features() const;
    // The same as a list of references (gone features read as null): the render loop walks it
    // every frame without copying it.
    const std::vector<Ref<RenderFeature>>& featureList() const { return features_; }
    void AddFeature(RenderFeature* feature) { features_.emplace_back(feature); }
    RenderFeature* AddOwnedFeature(std::unique_ptr<RenderFeature> feature);
    void Reflect(Reflector& r) override;

  private:
    std::vector<Ref<RenderFeature>> features_;
    std::vector<std::unique_ptr<RenderFeature>> owned_;
};

class GraphicsSettings {
  public:
    // The asset that renders; null draws the plain forward frame.
    static RenderPipelineAsset* renderPipeline();
    static void setRenderPipeline(RenderPipelineAsset* asset);
};

}  // namespace engine
