#pragma once
// Physics: world-wide settings and queries.
//
// Layer masks: bit n selects layer n. A query given no mask uses kDefaultRaycastLayers, every
// layer but Layers::kIgnoreRaycast (2); a mask that names layer 2 does see it.
// Triggers: every query takes a QueryTriggerInteraction; the default UseGlobal follows
// queriesHitTriggers(), which is true unless content/physics.json or code says otherwise.
// A ray or sphere cast that starts inside a collider does not hit that collider.
// Results of the *All, *NonAlloc and overlap queries come in a fixed order: by collider
// creation order (one entry per collider, its nearest hit). A full buffer therefore keeps the
// earliest-created colliders, and headless runs repeat. NonAlloc queries write into the
// caller's buffer, never past its end, allocate nothing, and answer how many they wrote.
//
// Queries see colliders as of the frame's first query or the last physics step, whichever came
// later (moves by a character controller and by Rigidbody::MovePosition are seen at once);
// SyncTransforms brings every collider up to its transform now.
//
// Callbacks: after each fixed step, OnTriggerEnter/Stay/Exit and OnCollisionEnter/Stay/Exit
// go to every component on each collider's own object (disabled components too, while the
// object is active), once per pair and in a fixed order. A trigger pair needs a Rigidbody or a
// CharacterController on at least one side; a collision pair needs a dynamic body. A collider
// that is disabled or destroyed while in a pair leaves it without an exit call.
//
// content/physics.json (optional; a missing file leaves gravity at -9.81 and every layer
// colliding with every layer):
//   { "gravity": [0, -9.81, 0],
//     "queriesHitTriggers": true,
//     "ignore": [ ["Player", "Ragdoll"], [9, 9], ... ] }   layer pairs, by name or number
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Reflect.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Layers.h"

namespace engine {

class Physics {
  public:
    static constexpr int kAllLayers = ~0;
    static constexpr int kDefaultRaycastLayers = ~(1 << Layers::kIgnoreRaycast);
    static constexpr float kMaxDistance = math::kInfinity;

    static Vec3 gravity();
    static void setGravity(const Vec3& g);
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);

    // ---- collision matrix ----
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Layers that collide with `layer`, as a mask.
    static int GetLayerCollisionMask(int layer);
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    // Settings from JSON (the format above); on a bad value logs what is wrong and keeps the
    // defaults for that entry. Answers false when anything was wrong.
    static bool ApplySettings(const Json& settings);
    // Reads content/physics.json; the physics world does so when it starts, and Reset
    // re-applies what was read. Call again after changing the content folder.
    static void LoadSettings();

    // ---- rays ----
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kMaxDistance,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The closest hit.
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = kMaxDistance, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Vec3& origin, const Vec3& direction, float maxDistance = kMaxDistance,
        int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int RaycastNonAlloc(const Vec3& origin, const Vec3& direction, std::span<RaycastHit> results,
                               float maxDistance = kMaxDistance, int layerMask = kDefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A fan of rays from one origin at once (a view cone): hits[i] is ray i's closest hit, with a
    // null collider where it hit nothing; the same answers as one Raycast per ray, but the
    // colliders near the fan are gathered once for all of them. Answers how many rays hit.
    // Casts min(directions, hits) rays and allocates nothing once warm.
    static int RaycastFan(const Vec3& origin, std::span<const Vec3> directions, std::span<RaycastHit> hits,
                          float maxDistance = kMaxDistance, int layerMask = kDefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit,
                         int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // ---- sphere casts: a sphere of `radius` swept from origin along direction ----
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = kMaxDistance, int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int SphereCastNonAlloc(const Vec3& origin, float radius, const Vec3& direction,
                                  std::span<RaycastHit> results, float maxDistance = kMaxDistance,
                                  int layerMask = kDefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // ---- overlaps ----
    static std::vector<Collider*> OverlapSphere(
        const Vec3& center, float radius, int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphereNonAlloc(const Vec3& center, float radius, std::span<Collider*> results,
                                     int layerMask = kDefaultRaycastLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vec3& center, float radius, int layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static void SyncTransforms();
    // Runs one physics step now (tests, tools); the frame loop runs it in the fixed step.
    static void Simulate(float step);
};

}  // namespace engine
