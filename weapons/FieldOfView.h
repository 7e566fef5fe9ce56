#pragma once
// The view cone of the melee and capture weapons: a fan of rays over the role's view angle in
// front of the wielder, out to a view distance that grows with the wielder's size. The rays
// only decide whether to swing: the swing itself tests every character of the level against
// the cone (IsInRange) and breaks the breakable props the rays found.
//
// The cone's origin and axis are the wielder's cone mesh filter (local forward is the axis,
// local right the cone's right). The mesh it gives that filter stays empty: the cone shows
// no geometry.
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Object.h"

class Character;
class ConeFOVData;
namespace engine {
class GameObject;
class Mesh;
class MeshFilter;
class Transform;
}  // namespace engine

class FieldOfView {
  public:
    FieldOfView(Character* character, engine::MeshFilter* meshFilter);
    ~FieldOfView();
    FieldOfView(const FieldOfView&) = delete;
    FieldOfView& operator=(const FieldOfView&) = delete;

    engine::Transform* transform() const;
    ConeFOVData* Parameter() const { return parameter; }
    // Stores the shape, sizes the mesh arrays and gives the mesh to the filter again.
    void SetParameter(ConeFOVData* data);
    int RayCount() const;
    float FovAngle() const;
    // viewDistance + attackRangeScale × viewDistance × (ScaleRatio - 1), + 1 for the player.
    float ViewDistance() const;
    // Breakable props found by the latest pass (a destroyed one reads as null).
    const std::vector<engine::Ref<engine::GameObject>>& BreakableObjectsInView() const {
        return breakableObjectsInView;
    }
    // Characters found by the latest pass.
    const std::vector<Character*>& Characters() const { return characters; }

    // The sensor pass: the fan of rays from the left edge of the cone to the right edge; the
    // first object each ray hits is classified once.
    void DrawFieldOfView();
    // Clears the filter's mesh and the latest results.
    void DeleteFieldOfView();
    // A body of radius `size` at `position` lies in the cone: within the view distance on the
    // ground plane and not wholly left or right of the cone; a body touching the wielder is
    // always in.
    bool IsInRange(const engine::Vec3& position, float size) const;
    bool IsInRangeIgnoreDistance(const engine::Vec3& position, float size) const;

    // The world direction of ray i (1-based) of a pass, and its angle in the filter's frame.
    engine::Vec3 RayDirection(int i) const;
    float RayAngle(int i) const;

    // Classification steps of a pass.
    void HandleObstructed(engine::GameObject* obstruct);
    bool CheckCharacter(engine::GameObject* obstruct);
    void AddTarget(Character* target);
    bool CheckBreakableObject(engine::GameObject* obstruct) const;
    void AddBreakableObject(engine::GameObject* obstruct);

  private:
    Character* character;
    std::unique_ptr<engine::Mesh> mesh;
    std::vector<engine::Vec3> vertices;
    std::vector<engine::Vec2> uv;
    std::vector<int> triangles;
    engine::Ref<engine::MeshFilter> meshFilter;
    ConeFOVData* parameter = nullptr;
    std::vector<engine::GameObject*> checkedGameObjects;  // classified in this pass (few: a flat list)
    std::vector<engine::Vec3> rayDirections;              // the pass's rays and their hits (reused)
    std::vector<engine::RaycastHit> rayHits;
    std::vector<engine::Ref<engine::GameObject>> breakableObjectsInView;
    static constexpr size_t kCrowd = 32;
    std::vector<Character*> characters;
};
