#pragma once
// A small marker that turns to the camera and plays its "appear" animation each time it is
// shown; it hides itself `duration` seconds later (never while timeStart is NoLimit).
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class CameraController;
namespace engine {
class MarkerAnimation;
}

class Indicator : public engine::Component {
  public:
    static constexpr float NoLimit = -1;
    static constexpr float ReplayInterval = 1.167f;

    float duration = 2;
    engine::Ref<engine::MarkerAnimation> animation;
    engine::Ref<CameraController> mainCamera;
    float timeStart = NoLimit;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

    // Shows the marker for `seconds`, replaying "appear" every ReplayInterval until hidden.
    void ShowFor(float seconds);

  private:
    void Play();
    engine::Routine Replay(float seconds);
};
