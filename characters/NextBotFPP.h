#pragma once
// The first-person face image of a NextBot; content data only, nothing reads it.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine::ui {
class Image;
}

class NextBotFPP : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> image;

    void Reflect(engine::Reflector& r) override;
};
