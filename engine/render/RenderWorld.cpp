/*
 * Keeps one list each of renderers, cameras, lights and room graphs for the render loop to walk.
 * The lists hold bare pointers and own nothing, so an object must remove itself before it dies.
 * The getters return the live lists, so adding or removing while walking one invalidates the walk.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>

namespace engine {

namespace {
struct Lists {
    std::vector<Renderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<RoomGraph*> roomGraphs;
};
Lists& L() {
    static Lists l;
    return l;
}
// Adding twice keeps the first place in the list; a double entry would be drawn twice.
template <class T>
void AddOnce(std::vector<T*>& v, T* p) {
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
}  // namespace

void RenderWorld::Add(Renderer* r) {
    AddOnce(L().renderers, r);
}
void RenderWorld::Remove(Renderer* r) {
    std::erase(L().renderers, r);
}
void RenderWorld::Add(Camera* c) {
    AddOnce(L().cameras, c);
}
void RenderWorld::Remove(Camera* c) {
    std::erase(L().cameras, c);
}
void RenderWorld::Add(Light* l) {
    AddOnce(L().lights, l);
}
void RenderWorld::Remove(Light* l) {
    std::erase(L().lights, l);
}
void RenderWorld::Add(RoomGraph* g) {
    AddOnce(L().roomGraphs, g);
}
void RenderWorld::Remove(RoomGraph* g) {
    std::erase(L().roomGraphs, g);
}
const std::vector<RoomGraph*>& RenderWorld::roomGraphs() {
    return L().roomGraphs;
}
const std::vector<Renderer*>& RenderWorld::renderers() {
    return L().renderers;
}
const std::vector<Camera*>& RenderWorld::cameras() {
    return L().cameras;
}
const std::vector<Light*>& RenderWorld::lights() {
    return L().lights;
}
// Only the lists are emptied; objects still alive are not drawn again until they are added anew.
void RenderWorld::Clear() {
    L().renderers.clear();
    L().cameras.clear();
    L().lights.clear();
    L().roomGraphs.clear();
}

}  // namespace engine
