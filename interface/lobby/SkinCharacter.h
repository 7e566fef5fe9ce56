#pragma once
// A lobby model that wears the equipped skin whenever it is enabled (no skin, -1, counts as
// skin 0): the hair shows with skin 0 only, every other part gets the skin's texture.
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Renderer;
class Texture;
}  // namespace engine

class SkinCharacter : public engine::Component {
  public:
    // Element 0 the hair, the others the body parts.
    std::vector<engine::Ref<engine::Renderer>> renderers;

    void OnEnable() override;
    void Reflect(engine::Reflector& r) override;

    void SetSkin(int id);
    void SetSkin(engine::Texture* texture, bool hair);
};
