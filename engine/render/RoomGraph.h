#pragma once
// The rooms of a level and the openings between them, for drawing only what can be seen.
//
// A room is a set of boxes (the open space of one area, storey by storey); an opening
// (doorway, the open floor over stairs, the sky over an open top) joins two rooms across one
// world axis, its box being the hole itself. Walls are what no box covers. One room may be the
// outside: everything beyond `bounds` belongs to it as well.
//
// A camera that asks for it (Camera::roomCulling) is looked up in the rooms; from the rooms it
// stands in, the openings that meet its view are walked, the view narrowed through each, and
// only renderers touching a room reached that way (or touching no box at all) are drawn. A
// camera outside every room, in the outside or in a wall draws everything. Doors count as open.
//
// Content (written by the level tool):
//   { "type": "RoomGraph", "bounds": {"min": [..], "max": [..]},
//     "rooms": [{"name": "Outside", "outside": true, "boxes": [{"min": [..], "max": [..]}]}, ...],
//     "openings": [{"kind": "door", "rooms": [low, high], "axis": 2, "box": {"min": [..], "max": [..]}}] }
// `rooms` of an opening: the room on its low side along `axis` (0 x, 1 y, 2 z), then the high side.
#include <string>
#include <vector>

#include "engine/render/Aabb.h"
#include "engine/render/Camera.h"
#include "engine/render/RoomSet.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer;

class RoomGraph : public Component {
  public:
    struct Box {
        Vec3 min{0}, max{0};
        void Reflect(Reflector& r);
    };
    struct Room {
        std::string name;
        bool outside = false;
        std::vector<Box> boxes;
        void Reflect(Reflector& r);
    };
    struct Opening {
        std::string kind;        // "door", "floor" (open to the storey above), "sky"
        std::vector<int> rooms;  // low side, high side
        int axis = 0;
        Box box;
        void Reflect(Reflector& r);
    };

    Box bounds;
    std::vector<Room> rooms;
    std::vector<Opening> openings;

    // The graph the render loop uses: the last one enabled.
    static RoomGraph* Active();

    // The rooms the camera can see this frame (the view volume `frustum` is the camera's).
    // False when everything is to be drawn: the camera outside every room, in the outside,
    // near a wall, or the graph unusable.
    bool VisibleRooms(const Camera& camera, const Camera::Frustum& frustum, RoomSet& out) const;
    // The rooms a box touches; `always` when it touches none (drawn whatever is seen).
    void Classify(const Aabb& bounds, RoomSet& out, bool& always) const;
    // Whether a renderer with these world bounds is seen through `visible` (its rooms are kept
    // on the renderer until its bounds change).
    bool Sees(const Renderer& renderer, const Aabb& bounds, const RoomSet& visible) const;
    // Whether `visible` (from VisibleRooms) holds the outside: only then can the sky show.
    bool HasOutside(const RoomSet& visible) const;
    // Checks the data and builds the lookup; a broken graph logs once and culls nothing.
    bool usable() const;

    ~RoomGraph() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

  private:
    struct View;
    void Build() const;
    void Walk(int room, View& view, RoomSet& out, int& budget, bool& overflow) const;

    // Built from the fields on first use.
    mutable bool built_ = false;
    mutable bool usable_ = false;
    mutable uint64_t serial_ = 0;  // renderers' kept rooms are for this build
    mutable int outsideRoom_ = -1;
    mutable std::vector<std::vector<int>> roomOpenings_;  // per room, the openings it has
    mutable std::vector<int> pathRooms_;                  // rooms on the walk's current path
};

}  // namespace engine
