#pragma once
// One mesh part to draw with one material: what renderers hand the render loop.
#include "engine/base/Math.h"

namespace engine {

class Mesh;
class Material;
class MaterialProperties;
class Renderer;

struct DrawItem {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    Mat4 model{1};
    const MaterialProperties* block = nullptr;  // per-renderer overrides, or null
    Renderer* renderer = nullptr;
    float distance = 0;  // from the camera, for sorting
    int queue = 2000;
    int sequence = 0;  // order of collection in its camera's pass (the last sort key)
};

}  // namespace engine
