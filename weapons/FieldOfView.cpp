#include "weapons/FieldOfView.h"

#include "characters/Character.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"
#include "weapons/WeaponData.h"

FieldOfView::FieldOfView(Character* character, engine::MeshFilter* meshFilter)
    : character(character), meshFilter(meshFilter) {}

engine::Transform* FieldOfView::transform() const {
    return meshFilter ? meshFilter->transform() : nullptr;
}

void FieldOfView::SetParameter(ConeFOVData* data) {
    parameter = data;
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
    float distance =
        parameter->viewDistance + parameter->attackRangeScale * parameter->viewDistance * (scale - 1);
    if (character && character->IsPlayer()) distance += 1;
    return distance;
}

void FieldOfView::DrawFieldOfView() {
    breakableObjectsInView.clear();
    characters.clear();
}

void FieldOfView::DeleteFieldOfView() {
    breakableObjectsInView.clear();
    characters.clear();
}

bool FieldOfView::IsInRange(const engine::Vec3& /*position*/, float /*size*/) const {
    return false;
}

bool FieldOfView::IsInRangeIgnoreDistance(const engine::Vec3& /*position*/, float /*size*/) const {
    return false;
}
