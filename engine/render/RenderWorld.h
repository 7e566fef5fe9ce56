#pragma once
// The enabled renderers, cameras and lights, in the order they were enabled.
#include <vector>

namespace engine {

class Renderer;
class Camera;
class Light;

class RenderWorld {
  public:
    static void Add(Renderer* r);
    static void Remove(Renderer* r);
    static void Add(Camera* c);
    static void Remove(Camera* c);
    static void Add(Light* l);
    static void Remove(Light* l);
    static const std::vector<Renderer*>& renderers();
    static const std::vector<Camera*>& cameras();
    static const std::vector<Light*>& lights();
    static void Clear();
};

}  // namespace engine
