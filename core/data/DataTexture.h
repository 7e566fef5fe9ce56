#pragma once
// The icons the shops, rewards, wheel and HUD show: per item kind indexed by item id, per role
// indexed by Role, the gold and key icons and the shop item backgrounds. Pictures are content
// paths; an empty path (or a lookup past the list) is no picture.
#include <string>
#include <vector>

#include "engine/scene/Content.h"

class DataTexture : public engine::DataAsset {
  public:
    std::vector<std::string> ListIconHats;
    std::vector<std::string> ListIconSkins;
    std::vector<std::string> ListIconPets;
    std::vector<std::string> ListIconSkills;
    // Indexed by Role.
    std::vector<std::string> ListIconRoles;
    std::string IconCoin;
    std::string IconCoinLuckyWheel;
    std::vector<std::string> ListSprBgItemShops;
    // Element 0 a filled key, element 1 an empty key.
    std::vector<std::string> ListIconSprKey;

    void Reflect(engine::Reflector& r) override;

    // The icon of that id; none for an id outside the list (a negative id is the stored "no
    // hat" / "no pet").
    std::string GetIconHat(int id) const;
    std::string GetIconSkin(int id) const;
    std::string GetIconPet(int id) const;
    // As the others, with -1 (no skill equipped) read as skill 0.
    std::string GetIconSkill(int id) const;
    // The filled key when active, else the empty key.
    std::string GetIconKey(bool isActive) const;
};
