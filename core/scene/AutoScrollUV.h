#pragma once
// Scrolls a texture of one of its renderer's materials at a steady speed.
#include <string>

#include "engine/base/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class AutoScrollUV : public engine::Component {
  public:
    int targetMaterialSlot = 0;
    std::string propertyName = "_MainTex";
    // Texture offsets per second.
    engine::Vec2 scrollSpeed{0, 0};
    // Starts at the material's current offset.
    engine::Vec2 offset{0, 0};

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

  private:
    engine::Ref<engine::Material> material_;
};
