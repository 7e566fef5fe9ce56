#pragma once
// Describes a render target: size, format, depth, multisampling and filtering.
#include "engine/render/Texture.h"

namespace engine {

struct RenderTargetDesc {
    int width = 1;
    int height = 1;
    RenderTexture::Format format = RenderTexture::Format::RGBA8;
    int depthBits = 24;
    int msaaSamples = 1;
    FilterMode filter = FilterMode::Bilinear;
};

// Whether setting a target keeps what it held (Load) or may throw it away (DontCare).
enum class LoadAction { Load, DontCare, Clear };

}  // namespace engine
