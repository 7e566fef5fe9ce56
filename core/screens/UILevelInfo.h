#pragma once
// The level information display of a match (its clock).
// For now an empty screen: what it shows and does comes with its own feature.
#include "engine/scene/Component.h"

class UILevelInfo : public engine::Component {};
