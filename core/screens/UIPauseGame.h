#pragma once
// The pause screen.
// For now an empty screen: what it shows and does comes with its own feature.
#include "core/UICanvas.h"

class UIPauseGame : public UICanvas {};
