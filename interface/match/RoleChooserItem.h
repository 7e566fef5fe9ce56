#pragma once
// One role offer of the role popups: a button tinted in the role's colour, its icon and its
// name, and the weapon model that goes with the offer.
#include "core/data/Role.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class MethodTable;
}

class RoleChooserItem : public engine::Component {
  public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> imageRole;
    engine::Ref<engine::ui::Text> textMesh;
    // Editor link; not read.
    engine::Ref<engine::Component> popupChooseRole;
    ::Role Role = ::Role::Human;
    // The weapon model index drawn for the offer (-1 when the role has none).
    int WeaponIndex = -1;

    // Shows the offer of `role`: the button in the role's colour at alpha 0.75, its name and
    // icon, and a weapon model drawn from the role's own bag.
    void Init(::Role role);
    // The button sound.
    void OnButtonClicked();

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);
};
