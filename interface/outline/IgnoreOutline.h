#pragma once
// Keeps its object's renderers, and those below it, out of outlines registered higher up.
#include "engine/scene/Component.h"

namespace Plugins::Outline {

class IgnoreOutline : public engine::Component {};

}  // namespace Plugins::Outline
