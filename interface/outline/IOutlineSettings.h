#pragma once
// What an outline looks like and in which pass of the pipeline it is drawn.
#include "engine/base/Math.h"
#include "engine/render/RenderPipeline.h"
#include "interface/outline/EOutlineUpdateMode.h"

namespace Plugins::Outline {

class IOutlineSettings {
  public:
    static constexpr float MinWidth = 0;
    static constexpr float MaxWidth = 32;
    static constexpr float MinIntensity = 0;
    static constexpr float MaxIntensity = 100;

    virtual ~IOutlineSettings() = default;
    // Pixels, clamped to MinWidth..MaxWidth when written.
    virtual float Width() const = 0;
    virtual void SetWidth(float width) = 0;
    // Clamped to MinIntensity..MaxIntensity when written.
    virtual float Intensity() const = 0;
    virtual void SetIntensity(float intensity) = 0;
    virtual engine::Color Color() const = 0;
    virtual void SetColor(const engine::Color& color) = 0;
    virtual engine::RenderPassEvent Pass() const = 0;
    virtual void SetPass(engine::RenderPassEvent pass) = 0;
    virtual EOutlineUpdateMode UpdateMode() const = 0;
    virtual void SetUpdateMode(EOutlineUpdateMode mode) = 0;
};

}  // namespace Plugins::Outline
