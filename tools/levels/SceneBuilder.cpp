/*
 * Builds the JSON nodes and components of a scene. Object makes a bare node, Primitive gives one a
 * mesh filter and renderer, and the two Add methods append further components to a node the caller
 * holds. Nodes and components draw their ids from the same counter, next_, so the order of calls
 * decides the ids.
 */
#include "tools/levels/SceneBuilder.h"

#include <cmath>

#include "tools/levels/Vocabulary.h"

namespace levelgen {

double SceneBuilder::R(double v) {
    double r = std::round(v * 1000.0) / 1000.0;
    // A tiny negative such as -0.0004 rounds to -0.0, which compares equal to 0.0 and is replaced
    // by plain zero.
    return r == 0.0 ? 0.0 : r;
}

Json SceneBuilder::V(const Vec& v) {
    return Json::array({R(v.x), R(v.y), R(v.z)});
}

Json SceneBuilder::Rgba(const Color& c, double a) {
    return Json::array({R(c.r), R(c.g), R(c.b), R(a)});
}

Json SceneBuilder::Object(std::string_view name, const Vec& position, const Vec& rotation, const Vec& scale) {
    Json n = Json::object();
    n["id"] = next_++;
    n["name"] = std::string(name);
    n["position"] = V(position);
    // Tested before rounding, so a scale of 1.0001 is still written, as 1.0.
    if (rotation.x != 0 || rotation.y != 0 || rotation.z != 0) n["rotation"] = V(rotation);
    if (scale.x != 1 || scale.y != 1 || scale.z != 1) n["scale"] = V(scale);
    return n;
}

Json SceneBuilder::Component(std::string_view type) {
    Json c = Json::object();
    c["type"] = std::string(type);
    c["id"] = next_++;  // components are enabled unless a scene says otherwise
    return c;
}

Json SceneBuilder::Primitive(std::string_view name, std::string_view mesh, const Vec& position,
                             const Vec& size, const Color& color, std::string_view material) {
    // The engine's meshes are not all one unit across: the cylinder stands two units tall and
    // the plane spans ten by ten. `size` is what the piece measures in the level.
    Vec scale = size;
    // A cylinder 3 high gets scale.y 1.5; a plane 20 wide gets scale.x 2.
    if (mesh == vocab::kMeshCylinder) scale.y /= 2;
    if (mesh == vocab::kMeshPlane) {
        scale.x /= 10;
        scale.z /= 10;
    }
    // The node takes its id before its components: 7, then filter 8 and renderer 9.
    Json n = Object(name, position, {}, scale);
    Json filter = Component(vocab::kMeshFilter);
    filter[std::string(vocab::kMeshFilterMesh)] = std::string(mesh);
    Json renderer = Component(vocab::kMeshRenderer);
    renderer[std::string(vocab::kMeshRendererMaterial)] =
        Json::array({std::string(material.empty() ? vocab::kMaterialLit : material)});
    renderer[std::string(vocab::kMeshRendererColor)] = Rgba(color);
    n["components"] = Json::array({filter, renderer});
    return n;
}

void SceneBuilder::AddBoxCollider(Json& node, bool trigger) {
    Json c = Component(vocab::kBoxCollider);
    if (trigger) c[std::string(vocab::kColliderIsTrigger)] = true;
    c[std::string(vocab::kBoxColliderCenter)] = V(0, 0, 0);
    c[std::string(vocab::kBoxColliderSize)] = V(1, 1, 1);
    // Nodes straight from Object have no components key; those from Primitive do, and their list
    // must be kept.
    if (!node.contains("components")) node["components"] = Json::array();
    node["components"].push_back(c);
}

void SceneBuilder::AddNavGeometry(Json& node, bool walkable) {
    Json c = Component(vocab::kNavGeometry);
    // Written for false too, unlike the trigger flag, which is left out when false.
    c[std::string(vocab::kNavGeometryWalkable)] = walkable;
    if (!node.contains("components")) node["components"] = Json::array();
    node["components"].push_back(c);
}

}  // namespace levelgen
