#pragma once
// A scene marker of the counter-strike levels; it holds no rule and nothing asks it.
#include "engine/scene/Component.h"

class RulesCS : public engine::Component {};
