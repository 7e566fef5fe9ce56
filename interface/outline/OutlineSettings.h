#pragma once
// An object's own outline settings, or a shared asset's: with an asset set, its width,
// intensity, colour and pass are read from the asset; writing always changes the own values.
#include "engine/scene/Object.h"
#include "interface/outline/IOutlineSettings.h"
#include "interface/outline/OutlineSettingsObject.h"

namespace Plugins::Outline {

class OutlineSettings : public IOutlineSettings {
  public:
    float Width() const override { return _settings ? _settings->Width() : _width; }
    void SetWidth(float width) override;
    float Intensity() const override { return _settings ? _settings->Intensity() : _intensity; }
    void SetIntensity(float intensity) override;
    engine::Color Color() const override { return _settings ? _settings->Color() : _color; }
    void SetColor(const engine::Color& color) override { _color = color; }
    engine::RenderPassEvent Pass() const override { return _settings ? _settings->Pass() : _pass; }
    void SetPass(engine::RenderPassEvent pass) override { _pass = pass; }
    EOutlineUpdateMode UpdateMode() const override { return _updateMode; }
    void SetUpdateMode(EOutlineUpdateMode mode) override { _updateMode = mode; }

    OutlineSettingsObject* SharedSettings() const { return _settings.get(); }
    void SetSharedSettings(OutlineSettingsObject* settings) { _settings = settings; }

    void Reflect(engine::Reflector& r);

  private:
    engine::Ref<OutlineSettingsObject> _settings;
    float _width = 1;
    float _intensity = 1;
    engine::Color _color = engine::Color::White();
    engine::RenderPassEvent _pass = engine::RenderPassEvent::AfterRenderingTransparents;
    EOutlineUpdateMode _updateMode = EOutlineUpdateMode::None;
};

}  // namespace Plugins::Outline
