#pragma once
// Sweeps a float property of one of its renderer's materials back and forth between two
// bounds, by `speed` every frame (frames, not seconds).
#include <string>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class MaterialValueModifier : public engine::Component {
  public:
    int targetMaterialSlot = 0;
    std::string propertyName = "_MainTex";
    float valueMin = 0;
    float valueMax = 0;
    // Change per frame; its sign flips at each bound.
    float speed = 0.1f;
    // Starts at the material's current value.
    float value = 0;

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

  private:
    engine::Ref<engine::Material> material_;
};
