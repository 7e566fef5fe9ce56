#pragma once
// Fills its image from 0 to full over a given time (called by controls bound in the scene).
// Disabling it stops the fill and leaves the image full.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"

class TweenFillAmount : public engine::Component {
  public:
    // Its own image, taken at start.
    engine::Ref<engine::ui::Image> img;

    void Start() override;
    void OnDisable() override;
    void Tween(float duration);

    static void RegisterMethods(engine::MethodTable& t) { t.Add("Tween", &TweenFillAmount::Tween); }

  private:
    engine::Routine Fill(float duration);
};
