#pragma once
// NavMeshSource: static level geometry that the navigation bake sees. A floor, stair or ramp
// is walkable (its upward faces become mesh where they are flat enough); a wall, a closed door
// leaf or a crate blocks. The shape is a box (centre and size in the object's frame) or a
// triangle list (points in the object's frame, three indices per triangle, counter-clockwise
// seen from the walkable side).
//
// Until physics colliders feed the bake, every piece of level geometry that matters for
// walking carries one of these. Changing it after the level loaded has no effect until the
// next bake.
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct NavGeometry;

class NavMeshSource : public Component {
  public:
    enum class Shape { Box = 0, Triangles = 1 };

    Shape shape = Shape::Box;
    bool walkable = true;      // false: the geometry only blocks
    int area = 0;              // 0..15, the area its walkable faces get
    Vec3 center{0.f};          // box
    Vec3 size{1.f};            // box, full size
    std::vector<Vec3> points;  // triangles
    std::vector<int> indices;  // triangles

    void Reflect(Reflector& r) override;

    // Adds this source in world space. Answers false, saying why, on broken data (nothing added).
    bool AppendTo(NavGeometry& geometry, std::string& error) const;
};

}  // namespace engine
