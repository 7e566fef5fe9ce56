#pragma once
// The material a scene behaviour animates: its renderer's own copy in a slot.
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

// Null, with a log line naming the component, when there is no renderer or no such slot.
engine::Material* OwnMaterialAt(engine::Component& owner, int slot);
