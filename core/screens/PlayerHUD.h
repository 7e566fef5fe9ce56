#pragma once
// The in-match HUD.
// For now an empty screen: what it shows and does comes with its own feature.
#include "core/UICanvas.h"

class PlayerHUD : public UICanvas {
  public:
    // Sets the HUD up for the match.
    void Init();
};
