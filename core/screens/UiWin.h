#pragma once
// The win screen.
// For now an empty screen: what it shows and does comes with its own feature.
#include "core/UICanvas.h"

class UiWin : public UICanvas {
  public:
    // Sets the screen up for the gold offered for the win.
    void Init(int gold);
};
