#pragma once
// The change-role offer of the mid-match break.
// For now an empty screen: what it shows and does comes with its own feature.
#include "core/ui/UICanvas.h"

class PopupChangeRole : public UICanvas {};
