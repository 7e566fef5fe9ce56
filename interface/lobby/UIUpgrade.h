#pragma once
// The stat upgrades of the lobby.
// For now an empty screen: what it shows and does comes with its own feature.
#include "core/ui/UICanvas.h"

class UIUpgrade : public UICanvas {};
