/*
 * Fills one offer slot with a role: its colour, name, icon and a randomly picked weapon. Init
 * leaves the result in Role and WeaponIndex, which the popups read back once the offer is paid
 * for.
 */
#include "interface/match/RoleChooserItem.h"

#include "characters/RoleData.h"
#include "core/data/PlayerDataManager.h"
#include "core/hub/IGame.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "interface/match/UiShowRole.h"

void RoleChooserItem::Init(::Role role) {
    Role = role;
    // Slots are reused, so the previous offer's index must not survive when the new role has no
    // data.
    WeaponIndex = -1;
    const size_t index = static_cast<size_t>(role);
    IGame* game = IGame::Instance();
    RoleData* data = nullptr;
    if (game && index < game->RoleDatas().size()) data = game->RoleDatas()[index].get();
    if (data) {
        engine::ui::Button* b = button.get();
        if (auto* image = b ? b->GetComponent<engine::ui::Image>() : nullptr) {
            engine::Color color = data->Color();
            // The opacity is fixed at 0.75, whatever alpha the role's colour carries.
            color.a = 0.75f;
            image->color = color;
        }
        // Picked once per offer and stored, so the weapon given later is the one drawn here.
        WeaponIndex = data->GetIdWeaponRandom();
    } else if (game) {
        engine::Log::Warning("RoleChooserItem: no role data for ", UiShowRole::RoleName(role));
    }
    if (engine::ui::Text* text = textMesh.get()) text->setText(UiShowRole::RoleName(role));
    if (engine::ui::Image* icon = imageRole.get()) {
        PlayerDataManager* playerData = PlayerDataManager::Instance();
        const DataTexture* icons = playerData ? playerData->DataTexture.get() : nullptr;
        // A role beyond the icon list clears the sprite, so the former role's icon does not stay
        // beside the new name.
        icon->sprite =
            icons && index < icons->ListIconRoles.size() ? icons->ListIconRoles[index] : std::string();
    }
}

void RoleChooserItem::OnButtonClicked() {
    // Only the click sound; the choice itself runs through the callback that each popup binds.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void RoleChooserItem::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("button", button);
    r.Field("imageRole", imageRole);
    r.Field("textMesh", textMesh);
    r.Field("popupChooseRole", popupChooseRole);
    r.Field("Role", Role);
    r.Field("WeaponIndex", WeaponIndex);
}

void RoleChooserItem::RegisterMethods(engine::MethodTable& t) {
    t.Add("OnButtonClicked", &RoleChooserItem::OnButtonClicked);
}
