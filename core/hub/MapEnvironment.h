#pragma once
// The sky settings of a map, chosen by displayed level from the shared template registry.
#include "engine/base/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

struct MapEnvironment {
    // The sky material (a content path).
    engine::Ref<engine::Object> skybox;

    void Reflect(engine::Reflector& r) { r.Field("skybox", skybox); }
};
