/*
 * Senses targets with a fan of rays and answers whether a body lies in the cone. SetParameter must
 * supply the shape first; until then the view distance is 0 and a pass finds nothing.
 * DrawFieldOfView empties the result lists, casts the fan and sends each hit through
 * HandleObstructed, which sorts it into characters or breakable props. The range tests do not use
 * those lists: they compute distance and angles from the filter's transform. Both halves share
 * ViewDistance and FovAngle, so rays and tests cover the same cone.
 */
#include "weapons/FieldOfView.h"

#include <algorithm>
#include <cmath>

#include "characters/Character.h"
#include "characters/ICollector.h"
#include "core/hub/ILevel.h"
#include "core/rules/RulesManager.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "weapons/WeaponData.h"

namespace {

constexpr int DefaultLayer = 0;

// The angle of a local direction in the filter's ground plane, in 0 … 360 degrees.
float PlaneAngle(const engine::Vec3& local) {
    // atan2 gives -180 to 180 degrees, and negative results are shifted up by 360. Local right is
    // 0, forward is 90, left is 180 and straight behind is 270.
    float angle = std::atan2(local.z, local.x) * engine::math::kRad2Deg;
    if (angle < 0) angle += 360;
    return angle;
}

}  // namespace

FieldOfView::FieldOfView(Character* character, engine::MeshFilter* meshFilter)
    : character(character), mesh(std::make_unique<engine::Mesh>()), meshFilter(meshFilter) {
    if (meshFilter) meshFilter->setSharedMesh(mesh.get());
    // Room for a crowd in view, so a cone that first sees many at once makes no allocation.
    characters.reserve(kCrowd);
}

FieldOfView::~FieldOfView() {
    // The filter outlives this cone: it must not keep the mesh freed with it.
    engine::MeshFilter* filter = meshFilter.get();
    // The filter is cleared only if it still shows this cone's mesh. When a weapon is replaced,
    // the new cone has already been built on the same filter, and its mesh must stay there.
    if (filter && filter->sharedMesh() == mesh.get()) filter->setSharedMesh(nullptr);
}

engine::Transform* FieldOfView::transform() const {
    engine::MeshFilter* filter = meshFilter.get();
    return filter ? filter->transform() : nullptr;
}

void FieldOfView::SetParameter(ConeFOVData* data) {
    parameter = data;
    const int rays = data ? std::max(data->rayCount, 0) : 0;
    vertices.assign(static_cast<size_t>(rays) + 1, engine::Vec3(0));
    uv.assign(static_cast<size_t>(rays) + 1, engine::Vec2(0));
    triangles.assign(static_cast<size_t>(rays) * 3, 0);
    // Puts the mesh back after the previous weapon's CleanUp, which runs once the new cone already
    // exists and empties the filter they share.
    if (engine::MeshFilter* filter = meshFilter.get()) filter->setSharedMesh(mesh.get());
}

int FieldOfView::RayCount() const {
    return parameter ? parameter->rayCount : 0;
}

float FieldOfView::FovAngle() const {
    return parameter ? parameter->fov : 0.f;
}

float FieldOfView::ViewDistance() const {
    if (!parameter) return 0;
    const float scale = character ? character->ScaleRatio : 1.f;
    // The size bonus applies only to the part of ScaleRatio above 1. With viewDistance 4,
    // attackRangeScale 0.5 and ScaleRatio 1.5 this gives 4 + 0.5 * 4 * 0.5 = 5, and 6 for the
    // player. A ratio below 1 shortens the reach.
    float distance =
        parameter->viewDistance + parameter->attackRangeScale * parameter->viewDistance * (scale - 1);
    if (character && character->IsPlayer()) distance += 1;
    return distance;
}

float FieldOfView::RayAngle(int i) const {
    const int rays = RayCount();
    const float fov = FovAngle();
    // The rays include both edges, so there is one gap fewer than rays. With a fov of 90 and 4
    // rays the step is 30, and the angles run 135, 105, 75, 45 around forward at 90. A single ray
    // has step 0, which avoids a division by zero, and lies on the left edge.
    const float step = rays > 1 ? fov / static_cast<float>(rays - 1) : 0.f;
    return fov / 2 + 90 - static_cast<float>(i - 1) * step;
}

engine::Vec3 FieldOfView::RayDirection(int i) const {
    const float alpha = RayAngle(i) * engine::math::kDeg2Rad;
    const engine::Vec3 local = engine::math::Normalized(engine::Vec3(std::cos(alpha), 0, std::sin(alpha)));
    engine::Transform* t = transform();
    return t ? t->TransformDirection(local) : local;
}

void FieldOfView::DrawFieldOfView() {
    // The lists are emptied before the early return below, so a pass that cannot run leaves no
    // stale targets behind.
    checkedGameObjects.clear();
    breakableObjectsInView.clear();
    characters.clear();
    if (!vertices.empty()) vertices[0] = engine::Vec3(0);
    if (!uv.empty()) uv[0] = engine::Vec2(0);
    engine::Transform* t = transform();
    if (!t || !parameter || !character) return;
    const int rays = RayCount();
    const float distance = ViewDistance();
    const engine::Vec3 origin = t->position();
    const int mask = character->FOVBlockLayer();
    rayDirections.resize(static_cast<size_t>(std::max(rays, 0)));
    rayHits.resize(rayDirections.size());
    // Each ray adds at most one object to each list: with room for all, no pass allocates.
    checkedGameObjects.reserve(rayHits.size());
    breakableObjectsInView.reserve(rayHits.size());
    characters.reserve(rayHits.size());
    for (int i = 1; i <= rays; ++i)
        rayDirections[static_cast<size_t>(i - 1)] = RayDirection(i);
    engine::Physics::RaycastFan(origin, rayDirections, rayHits, distance, mask,
                                engine::QueryTriggerInteraction::Ignore);
    // A ray that met nothing within the distance has no collider.
    for (const engine::RaycastHit& hit : rayHits)
        if (hit.collider) HandleObstructed(hit.gameObject());
}

void FieldOfView::DeleteFieldOfView() {
    if (engine::MeshFilter* filter = meshFilter.get()) filter->setSharedMesh(nullptr);
}

void FieldOfView::HandleObstructed(engine::GameObject* obstruct) {
    // Neighbouring rays often hit the same object, which is classified once per pass. The test is
    // on the hit object, not its owner, so a character hit on two of its parts can be listed
    // twice; HasTargetInRange only asks whether the list is empty.
    if (!obstruct ||
        std::find(checkedGameObjects.begin(), checkedGameObjects.end(), obstruct) != checkedGameObjects.end())
        return;
    checkedGameObjects.push_back(obstruct);
    // Anything owned by a character stops here, even when AddTarget turns it down, so it is never
    // taken for a prop.
    if (CheckCharacter(obstruct)) return;
    if (CheckBreakableObject(obstruct)) AddBreakableObject(obstruct);
}

bool FieldOfView::CheckCharacter(engine::GameObject* obstruct) {
    engine::GameObject* owner = Character::OwnerObject(obstruct);
    if (!owner->CompareTag("Player")) return false;
    AddTarget(Character::Owning(obstruct));
    return true;
}

void FieldOfView::AddTarget(Character* target) {
    // The wielder's own body can be hit by the rays, so it is excluded along with the dead and
    // those who cannot die.
    if (!target || !target->IsAlive() || !target->CanDie || target == character) return;
    ILevel* level = ILevel::Instance();
    RulesManager* rules = level ? level->GetRulesManager() : nullptr;
    if (rules && rules->IsAlly(target, character)) return;
    ICollector* collector = target->Collector();
    const bool invisible = collector && collector->GetResource(CollectibleType::Invisible) > 0;
    // An invisible target counts only while the wielder is already attacking, so it cannot set off
    // a swing from rest.
    if (invisible && !character->IsAttacking()) return;
    characters.push_back(target);
}

bool FieldOfView::CheckBreakableObject(engine::GameObject* obstruct) const {
    // The player can break tagged props on any layer, other wielders only those on the default
    // layer.
    return obstruct->CompareTag("Breakable") && (character->IsPlayer() || obstruct->layer() == DefaultLayer);
}

void FieldOfView::AddBreakableObject(engine::GameObject* obstruct) {
    breakableObjectsInView.emplace_back(obstruct);
}

bool FieldOfView::IsInRange(const engine::Vec3& position, float size) const {
    engine::Transform* t = transform();
    if (!t) return false;
    engine::Vec3 p = t->position();
    // Taking the target's height makes the distance purely horizontal, so height differences do
    // not matter.
    p.y = position.y;
    const float d = glm::length(position - p);
    // The body's near edge decides: with a view distance of 5 and a size of 0.5, a centre up to
    // 5.5 away passes.
    if (d - size > ViewDistance()) return false;
    // A body this close passes without the angle test, even from behind.
    if (character && d - size <= character->Size()) return true;
    return IsInRangeIgnoreDistance(position, size);
}

bool FieldOfView::IsInRangeIgnoreDistance(const engine::Vec3& position, float size) const {
    engine::Transform* t = transform();
    if (!t) return false;
    engine::Vec3 p = t->position();
    p.y = position.y;
    const engine::Vec3 right = t->right();
    const float left = PlaneAngle(t->InverseTransformDirection(position - right * size - p));
    const float rightAngle = PlaneAngle(t->InverseTransformDirection(position + right * size - p));
    const float half = FovAngle() / 2;
    // Forward is 90, so a fov of 90 spans 45 to 135, and a body is out only when its left edge is
    // right of 45 or its right edge is left of 135. With size 0.5, a body at local (0, 0, 5) has
    // edges near 95.7 and 84.3 and is in; one at (5, 0, 1) has its left edge near 12.5 and is out.
    return !(left < 90 - half || rightAngle > 90 + half);
}
