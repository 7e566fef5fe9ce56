#pragma once
// The event shop.
// For now an empty screen: what it shows and does comes with its own feature.
#include "core/ui/UICanvas.h"

class UiShopEvent : public UICanvas {
  public:
    // Fills the shop before it opens.
    void Init();
};
