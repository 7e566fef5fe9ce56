#pragma once
// A render target described in content, for cameras that draw into a texture (the minimap,
// the radar) and the materials that show it:
//   { "type": "RenderTextureAsset", "width": 256, "height": 256, "depthBits": 24,
//     "doubleBuffered": false }
#include <memory>

#include "engine/render/Texture.h"
#include "engine/scene/Content.h"

namespace engine {

class RenderTextureAsset : public DataAsset {
  public:
    int width = 256;
    int height = 256;
    int depthBits = 24;
    bool doubleBuffered = false;  // see RenderTexture::doubleBuffered
    RenderTexture* texture() const { return texture_.get(); }
    void Reflect(Reflector& r) override;
    void OnLoaded() override;

  private:
    std::unique_ptr<RenderTexture> texture_;
};

// The texture behind a content asset: a picture, or a render texture asset's target.
Texture* TextureFromAsset(Object* asset);

}  // namespace engine
