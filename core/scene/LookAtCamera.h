#pragma once
// A billboard: shown only while the match is in play, and turned every frame so that its
// forward points at the main camera.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

class LookAtCamera : public engine::Component {
  public:
    // The main camera's transform, taken at start.
    engine::Ref<engine::Transform> cameraTransform;

    void Start() override;
    void Update() override;
};
