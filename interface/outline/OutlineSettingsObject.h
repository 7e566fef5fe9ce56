/*
 * Holds one set of outline values that several OutlineSettings can point to; their getters forward
 * here, so a change to the asset shows at the next read.
 */
#pragma once
// Outline settings shared by several objects, as a data asset. Its renderer lists are always
// built once (UpdateMode reads None).
#include "engine/scene/Content.h"
#include "interface/outline/IOutlineSettings.h"

namespace Plugins::Outline {

class OutlineSettingsObject : public engine::DataAsset, public IOutlineSettings {
  public:
    float Width() const override { return _width; }
    void SetWidth(float width) override;
    float Intensity() const override { return _intensity; }
    void SetIntensity(float intensity) override;
    engine::Color Color() const override { return _color; }
    void SetColor(const engine::Color& color) override { _color = color; }
    engine::RenderPassEvent Pass() const override { return _pass; }
    void SetPass(engine::RenderPassEvent pass) override { _pass = pass; }
    // With None, OutlinePass::Prepare keeps the renderer list given at registration. An
    // OutlineSettings pointing here still uses its own mode.
    EOutlineUpdateMode UpdateMode() const override { return EOutlineUpdateMode::None; }
    // Ignored, as there is no field to hold a mode.
    void SetUpdateMode(EOutlineUpdateMode) override {}

    void Reflect(engine::Reflector& r) override;

  private:
    // The same defaults as in OutlineSettings, so attaching an untouched asset to untouched
    // settings changes nothing.
    float _width = 1;
    float _intensity = 1;
    engine::Color _color = engine::Color::White();
    engine::RenderPassEvent _pass = engine::RenderPassEvent::AfterRenderingTransparents;
};

}  // namespace Plugins::Outline
