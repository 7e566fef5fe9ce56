#pragma once
// Small helpers that write object nodes and components in the scene format, numbering every
// object and component of one file in the order they are made.
#include <string>
#include <string_view>

#include "tools/levels/Plan.h"

namespace levelgen {

struct Vec {
    double x = 0, y = 0, z = 0;
};

class SceneBuilder {
  public:
    // An object node with its id; layer and tag are left out when empty.
    Json Object(std::string_view name, const Vec& position, const Vec& rotation = {},
                const Vec& scale = {1, 1, 1});
    // A component entry with its id.
    Json Component(std::string_view type);
    static int IdOf(const Json& node) { return node["id"].get<int>(); }

    // A primitive with a mesh and a colour, `size` across in the level whatever the mesh's own
    // size; `material` may be empty.
    Json Primitive(std::string_view name, std::string_view mesh, const Vec& position, const Vec& size,
                   const Color& color, std::string_view material = {});
    // Adds a box collider that matches the object's unit mesh.
    void AddBoxCollider(Json& node, bool trigger = false);
    // Marks the object for the navigation bake as walkable ground or as a blocker.
    void AddNavGeometry(Json& node, bool walkable);

    static Json V(const Vec& v);
    static Json V(double x, double y, double z) { return V(Vec{x, y, z}); }
    static Json Rgba(const Color& c, double a = 1.0);
    // Rounded to a millimetre (and never -0), so that output does not depend on float noise.
    static double R(double v);

  private:
    int next_ = 1;
};

}  // namespace levelgen
