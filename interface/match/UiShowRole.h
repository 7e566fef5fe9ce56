#pragma once
// The role reveal before play: the player's role name in upper case over a background in the
// monster colour for a NextBot player, else the human colour, with the role's icon.
#include <string>
#include <vector>

#include "core/data/Role.h"
#include "core/ui/UICanvas.h"
#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UiShowRole : public UICanvas {
  public:
    engine::Ref<engine::ui::Image> imgBackground;
    engine::Ref<engine::ui::Text> txtRole;
    engine::Ref<engine::ui::Image> imgWeapon;
    // Switched on when the reveal opens.
    std::vector<engine::Ref<engine::GameObject>> listObjImposter;
    engine::Color humanColor{0.25f, 0.55f, 0.95f, 1};
    engine::Color zombieColor{0.85f, 0.15f, 0.15f, 1};

    void Show(bool _isShown, bool isHideMain) override;
    void Reflect(engine::Reflector& r) override;

    // The role's enum name ("NextBot", "Pistol").
    static std::string RoleName(Role role);
    // The role's enum name in upper case ("NEXTBOT", "PISTOL").
    static std::string RoleNameUpper(Role role);
};
