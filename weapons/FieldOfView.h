#pragma once
// The view cone of the melee and capture weapons: a fan of rays over the role's view angle in
// front of the wielder, out to a view distance that grows with the wielder's size. It only
// decides whether to swing; the swing itself tests every character of the level again.
// For now the cone's shape and its result lists; its pass finds nothing and nothing lies in
// it. The view-cone feature fills in the pass and the cone test.
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"

class Character;
class ConeFOVData;
namespace engine {
class GameObject;
class MeshFilter;
class Transform;
}  // namespace engine

class FieldOfView {
  public:
    FieldOfView(Character* character, engine::MeshFilter* meshFilter);

    engine::Transform* transform() const;
    ConeFOVData* Parameter() const { return parameter; }
    void SetParameter(ConeFOVData* data);
    int RayCount() const;
    float FovAngle() const;
    // viewDistance + attackRangeScale × viewDistance × (ScaleRatio - 1), + 1 for the player.
    float ViewDistance() const;
    const std::vector<engine::GameObject*>& BreakableObjectsInView() const { return breakableObjectsInView; }
    const std::vector<Character*>& Characters() const { return characters; }

    // The sensor pass: empties the results (nothing is found yet).
    void DrawFieldOfView();
    // Clears the cone's mesh.
    void DeleteFieldOfView();
    bool IsInRange(const engine::Vec3& position, float size) const;
    bool IsInRangeIgnoreDistance(const engine::Vec3& position, float size) const;

  private:
    Character* character;
    engine::Ref<engine::MeshFilter> meshFilter;
    ConeFOVData* parameter = nullptr;
    std::vector<engine::GameObject*> breakableObjectsInView;
    std::vector<Character*> characters;
};
