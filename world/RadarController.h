#pragma once
// The radar panel of the control canvas. Its own camera draws the Minimap layer (the dots of
// the characters, the item markers) into the texture the panel shows; the camera's object is
// shown while the panel is. The player arrow turns with the main camera, and every death
// leaves a combat mark from the shared pool where the victim fell (the mark's template
// returns itself to the pool).
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

class RadarController : public engine::Component {
  public:
    engine::Ref<engine::ui::RectTransform> rectPlayerTransform;  // the player arrow
    engine::Ref<engine::Camera> RadarCamera;
    engine::Ref<engine::GameObject> combatMark;  // template of the mark left where a character dies

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
};
