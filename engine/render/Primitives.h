#pragma once
// The built-in meshes, made once and shared: a 1 m cube, a sphere of radius 0.5, a capsule and
// a cylinder 2 m tall and 0.5 in radius (along y), a 10 x 10 m plane facing up (x, z) and a
// 1 m quad facing -z.
#include <string_view>

namespace engine {

class Mesh;
class GameObject;

enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

Mesh* BuiltinMesh(PrimitiveType type);
// By name ("Cube", "Sphere", ...); null for other names.
Mesh* BuiltinMesh(std::string_view name);
// An object with a MeshFilter of the primitive and a MeshRenderer with the default material.
GameObject* CreatePrimitive(PrimitiveType type);

}  // namespace engine
