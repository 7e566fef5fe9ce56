#pragma once
// A bar drawn in the world that shows a share (0 to 1) and keeps facing the main camera rig.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class CameraController;
namespace engine::ui {
class Image;
}

class CooldownSprite : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> cooldownBar;
    engine::Ref<engine::ui::Image> background;

    engine::ui::Image* CooldownBar() const { return cooldownBar.get(); }
    engine::ui::Image* Background() const { return background.get(); }

    // The game manager's camera rig; the bar's canvas goes to world space with its camera.
    void Awake() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

    void SetValue(float percent);

  private:
    engine::Ref<CameraController> mainCamera;
};
