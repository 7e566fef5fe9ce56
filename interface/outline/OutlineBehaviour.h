#pragma once
// Outlines its object while it is enabled, with its own settings (or a shared asset's).
// Changing Settings' pass moves the object to that pass on the next frame.
#include "engine/render/RenderPipeline.h"
#include "engine/scene/Component.h"
#include "interface/outline/OutlineSettings.h"

namespace Plugins::Outline {

class OutlineBehaviour : public engine::Component {
  public:
    // The pass event while not registered.
    static constexpr int InvalidPass = 999;

    OutlineSettings Settings;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Refresh(bool isEnabled);
    void Refresh();

    bool IsRegistered() const { return _isRegistered; }
    int RegisteredPass() const { return _registeredPass; }

    void Reflect(engine::Reflector& r) override;

  private:
    void Register();
    void Unregister();

    bool _isRegistered = false;
    int _registeredPass = InvalidPass;
};

}  // namespace Plugins::Outline
