#pragma once
// Where weapon pick-ups appear: the base of the circle, rectangle and direct spawners of a
// level's WeaponPickerManager. A spawner has at most maxAmount pick-ups out at once (failed
// attempts count too); one that is taken frees its place. A pick-up needs a free spot: the
// search starts at the spawner's random position and, while that spot is occupied, steps to
// the eight neighbours of each blocking collider (1.2 × the length of its bounds away) that
// lie within the spawner's area and on the navigation mesh, depth first.
#include <array>
#include <set>
#include <string>
#include <tuple>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
}
class WeaponPicker;

class WeaponPickerSpawner : public engine::Component {
  public:
    static constexpr int MaxCheckTime = 10;  // nothing reads it
    // The eight neighbour offsets, pairwise (x, z).
    static constexpr std::array<int, 8> horizontals = {-1, 1, 1, 0, -1, 0, -1, 1};
    static constexpr std::array<int, 8> verticals = {-1, 1, 0, 1, 0, -1, 1, -1};
    // The overlap buffer, one for every spawner and every level of a search: after a deeper
    // search the outer step goes on over what the deeper one left in it.
    static inline std::array<engine::Collider*, 3> colliders{};
    // Layers that occupy a spot: Ragdoll, Obstacle, Pushable and BreakableObject.
    static constexpr int OccupiedMask = 0x6A00;
    // How much farther than a blocking collider's size the search steps.
    static constexpr float StepFactor = 1.2f;

    // What the current free-spot search has visited (identities only, never dereferenced).
    std::set<const engine::Collider*> checkedColliders;
    std::set<std::tuple<float, float, float>> checkedPositions;
    int maxAmount = 10;
    int spawnedAmount = 0;

    virtual bool IsWithinRange(const engine::Vec3& position) const = 0;
    virtual WeaponPicker* CreateWeaponPicker() = 0;
    // A random point of the spawner's area on the navigation mesh; positive infinity (logged)
    // when there is none.
    virtual engine::Vec3 GetRandomPosition() = 0;

    // One pick-up, when the spawner is not full; the attempt counts against maxAmount even when
    // no pick-up comes of it.
    WeaponPicker* Spawn();
    // A new pick-up of the template at a free spot found from `position`, in the level's
    // scene. None for a position that was not found (positive infinity) or without a free spot
    // ("Cannot spawn at position " and the position, logged).
    WeaponPicker* CreateWeaponPicker(const engine::Vec3& position, const engine::Quat& rotation);
    // The free-spot search from `position` for a body of `radius`.
    bool GetUnoccupiedPosition(const engine::Vec3& position, float radius, engine::Vec3& unoccupiedPosition);
    // GetRandomPosition, then the search from there (the visited sets are kept); the spot, or
    // positive infinity.
    engine::Vec3 GetUnoccupiedRandomPosition(float radius);
    void ResetSearchingUnoccupiedPosition();
    bool CannotSpawnMore() const { return spawnedAmount >= maxAmount; }
    void Reset() { spawnedAmount = 0; }

    void Reflect(engine::Reflector& r) override;

    // The pick-up template's reach (1 without a template).
    static float TemplateRadius();
    // A new copy of the pick-up template at `position`, moved into the level's scene; null
    // (logged) without a template.
    static WeaponPicker* NewPicker(const engine::Vec3& position, const engine::Quat& rotation);
    static bool Found(const engine::Vec3& position);
    // "(x, y, z)" with two decimals, for log lines.
    static std::string PositionText(const engine::Vec3& position);
};
