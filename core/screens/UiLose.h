#pragma once
// The lose screen.
// For now an empty screen: what it shows and does comes with its own feature.
#include "core/UICanvas.h"

class UiLose : public UICanvas {};
