#pragma once
// A character's look and current weapon model.
// For now the two operations the match flow calls, keeping only the zombie setting; the look
// feature replaces it.
#include "engine/scene/Component.h"

class SkinChanger : public engine::Component {
  public:
    void SetZombie(bool zombie) { isZombie = zombie; }
    // -1: the role's own weapon model.
    void ChangeWeapon(int weaponIndex = -1) { this->weaponIndex = weaponIndex; }

    bool isZombie = false;
    int weaponIndex = -1;
};
