#pragma once
// The character shop: hats, skins, pets and skills.
// For now an empty screen: what it shows and does comes with its own feature.
#include "core/ui/UICanvas.h"

class ShopCharacter : public UICanvas {};
