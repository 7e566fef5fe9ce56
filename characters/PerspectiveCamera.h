#pragma once
// A character's eye anchor (this component's own transform) and its switch between the
// first-person look (arms and the like, drawn on the "FPS" layer by the weapon camera) and
// the third-person body that others see.
#include <vector>

#include "characters/Perspective.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class PerspectiveCamera : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Renderer>> firstPersonRenderers;
    std::vector<engine::Ref<engine::Renderer>> thirdPersonRenderers;
    // Set in the editor but not used: the anchor is this component's own transform.
    engine::Ref<engine::Transform> cameraTransform;
    ::Perspective Perspective = ::Perspective::ThirdPerson;

    void SetPerspective(::Perspective perspective);
    // Puts the objects of every renderer of both lists on "FPS"; off, the objects on "FPS" go
    // back to the layer they had before (the look's ally or enemy layer), "Player" when that
    // is not known, and the others keep theirs.
    void SetFPSLayer(bool isFPS);
    engine::Transform* GetCameraTransform() const { return transform(); }
    void ResetView();

    void Reflect(engine::Reflector& r) override;

  private:
    struct LayerBefore {
        engine::Ref<engine::GameObject> object;
        int layer;
    };
    std::vector<LayerBefore> layersBeforeFPS_;
};
