#pragma once
// A level's lighting in content: ambient light, fog and sky. A SceneLighting component in the
// level scene applies it when the scene wakes; the level manager may swap the sky later.
//   { "type": "LightingSettings", "ambient": [0.4, 0.4, 0.45], "fog": true, "fogColor": [0.5, 0.5, 0.55],
//     "fogMode": 3, "fogDensity": 0.02, "fogStart": 0, "fogEnd": 300, "skybox": "Materials/Sky" }
#include "engine/base/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

class LightingSettings : public DataAsset {
  public:
    Color ambient{0.35f, 0.37f, 0.42f, 1.f};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    int fogMode = 3;  // 1 linear, 2 exponential, 3 exponential squared
    float fogDensity = 0.01f;
    float fogStart = 0.f;
    float fogEnd = 300.f;
    Ref<Material> skybox;

    void Apply() const;
    void Reflect(Reflector& r) override;
};

class SceneLighting : public Component {
  public:
    Ref<LightingSettings> settings;
    void Awake() override;
    void Reflect(Reflector& r) override;
};

}  // namespace engine
