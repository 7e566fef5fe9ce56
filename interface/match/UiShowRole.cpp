/*
 * Fills the role reveal each time the screen opens, from the level's player role and the icon list
 * in the player data. The role's numeric value is the key to both the name table here and the icon
 * list, so the two must keep the same order.
 */
#include "interface/match/UiShowRole.h"

#include <array>
#include <cctype>

#include "core/data/PlayerDataManager.h"
#include "core/hub/ILevel.h"

namespace {
// Indexed by the numeric value of Role: a new or moved role needs its name at the matching
// position, and the array size must follow.
constexpr std::array<const char*, 25> kRoleNames = {
    "NextBot", "Blue",  "Human", "Sword",    "M16",    "Bat",   "Gatling", "ShotGun", "Sniper",
    "Pistol",  "Bow",   "Evil",  "Alphabet", "SMG",    "Green", "Bambam",  "Fiddle",  "Jumbo",
    "Opila",   "Fliin", "Vorn",  "Vornbie",  "Vector", "Baby",  "Daddy"};
}  // namespace

std::string UiShowRole::RoleName(Role role) {
    // The cast to an unsigned type makes a negative value huge, so one bounds test catches both
    // ends; a role of 25 comes back as "25".
    size_t index = static_cast<size_t>(role);
    return index < kRoleNames.size() ? kRoleNames[index] : std::to_string(static_cast<int>(role));
}

std::string UiShowRole::RoleNameUpper(Role role) {
    std::string name = RoleName(role);
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

void UiShowRole::Reflect(engine::Reflector& r) {
    UICanvas::Reflect(r);
    r.Field("imgBackground", imgBackground);
    r.Field("txtRole", txtRole);
    r.Field("imgWeapon", imgWeapon);
    r.Field("listObjImposter", listObjImposter);
    r.Field("humanColor", humanColor);
    r.Field("zombieColor", zombieColor);
}

void UiShowRole::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    // The base call settles whether the screen is open; when it is hidden, the contents are left
    // as they were.
    if (!IsShow()) return;
    ILevel* level = ILevel::Instance();
    Role role = level ? level->PlayerRole() : Role::Human;
    const engine::Color& color = role == Role::NextBot ? zombieColor : humanColor;
    if (engine::ui::Image* background = imgBackground.get()) background->color = color;
    if (engine::ui::Text* text = txtRole.get()) {
        text->color = color;
        text->setText(RoleNameUpper(role));
    }
    for (auto& object : listObjImposter)
        if (engine::GameObject* g = object.get()) g->SetActive(true);
    if (engine::ui::Image* icon = imgWeapon.get()) {
        PlayerDataManager* data = PlayerDataManager::Instance();
        const DataTexture* icons = data ? data->DataTexture.get() : nullptr;
        size_t index = static_cast<size_t>(role);
        // Without player data or an icon at that index the sprite name is cleared, so the icon of
        // an earlier role does not linger.
        icon->sprite =
            icons && index < icons->ListIconRoles.size() ? icons->ListIconRoles[index] : std::string();
    }
}
