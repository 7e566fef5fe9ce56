#pragma once
// The main lobby with the Play button.
// For now an empty screen: what it shows and does comes with its own feature.
#include "core/UICanvas.h"

class UiMainLobby : public UICanvas {};
