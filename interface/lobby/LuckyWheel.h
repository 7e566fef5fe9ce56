#pragma once
// The lucky wheel.
// For now an empty screen: what it shows and does comes with its own feature.
#include "core/ui/UICanvas.h"

class LuckyWheel : public UICanvas {};
