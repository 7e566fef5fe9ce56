#pragma once
// The top bar (gold and keys); a component, not a screen.
// For now an empty screen: what it shows and does comes with its own feature.
#include "engine/scene/Component.h"

class UiTop : public engine::Component {};
