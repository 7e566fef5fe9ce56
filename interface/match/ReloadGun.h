#pragma once
// The reload mini-game.
// For now an empty screen: what it shows and does comes with its own feature.
#include "core/ui/UICanvas.h"

class ReloadGun : public UICanvas {
  public:
    // Sets the mini-game up for the player's gun.
    void Init();
};
