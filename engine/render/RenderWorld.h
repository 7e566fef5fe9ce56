#pragma once
// The enabled renderers, cameras, lights and room graphs, in the order they were enabled.
#include <vector>

namespace engine {

class Renderer;
class Camera;
class Light;
class RoomGraph;

class RenderWorld {
  public:
    static void Add(Renderer* r);
    static void Remove(Renderer* r);
    static void Add(Camera* c);
    static void Remove(Camera* c);
    static void Add(Light* l);
    static void Remove(Light* l);
    static void Add(RoomGraph* g);
    static void Remove(RoomGraph* g);
    static const std::vector<Renderer*>& renderers();
    static const std::vector<Camera*>& cameras();
    static const std::vector<Light*>& lights();
    static const std::vector<RoomGraph*>& roomGraphs();
    static void Clear();
};

}  // namespace engine
