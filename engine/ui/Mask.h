#pragma once
// Mask: clips everything below it to its rectangle, in drawing and in touches. Switch it on
// and off with `enabled`. showMaskGraphic draws its own graphic too.
#include "engine/scene/Component.h"

namespace engine::ui {

class Mask : public Component {
  public:
    bool showMaskGraphic = true;
    void Reflect(Reflector& r) override;
};

}  // namespace engine::ui
