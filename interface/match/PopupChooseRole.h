#pragma once
// The choice of role before a match.
// For now an empty screen: what it shows and does comes with its own feature.
#include "core/ui/UICanvas.h"

class PopupChooseRole : public UICanvas {};
