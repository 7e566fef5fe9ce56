#pragma once
// A light: the sun (directional, shines along its transform's +z) or a point light with a range.
// The renderer uses the first directional light and the nearest few point lights.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Component {
  public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.f;
    float range = 10.f;  // point and spot lights
    float spotAngle = 30.f;
    bool shadows = false;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;
};

// Scene-wide lighting and the sky.
class Material;
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
  public:
    static Color ambientLight;
    static bool fog;
    static Color fogColor;
    static FogMode fogMode;
    static float fogDensity;
    static float fogStartDistance;
    static float fogEndDistance;
    static Material* skybox();
    static void setSkybox(Material* m);
    static void Reset();
};

}  // namespace engine
