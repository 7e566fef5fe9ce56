#pragma once
// The look of one character (and of the shop's preview figure): the skin texture of a human
// body, the hat, the weapon model the role holds, the role's attack-animation style, the
// monster look (the body material's cut-off height) with the ally or enemy layer, and a short
// damage flash.
//
// The player wears what was equipped in the shop; human bots get a random skin and, on a coin
// flip, a random hat. Monsters keep their model as it is and only switch the cut-off height.
#include <vector>

#include "characters/RoleData.h"
#include "core/data/Role.h"
#include "core/data/TypeEquipment.h"
#include "core/hub/BrokerEvent.h"
#include "engine/render/MaterialProperties.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "weapons/WeaponType.h"

class Character;
class WeaponUser;
namespace engine {
class Animator;
class Renderer;
class Texture;
class Transform;
}  // namespace engine

// Skin ids, indexes into the skin textures.
enum class Skin : int { Default = 0, Leenk1 = 1, Leenk2 = 2, Leenk3 = 3, Leenk4 = 4 };

class SkinChanger : public engine::Component {
  public:
    // Render layers of a monster body: an ally of the player, or an enemy.
    static constexpr int allyLayer = 13;
    static constexpr int enemyLayer = 9;

    engine::Ref<::Character> character;
    engine::Ref<engine::Animator> animatorShop;
    // The hat built into the model (may be absent).
    engine::Ref<engine::GameObject> defaultHat;
    // Element 0 shows only with the default skin; elements 1.. receive the skin texture.
    std::vector<engine::Ref<engine::Renderer>> bodyRenderers;
    engine::Ref<engine::Transform> hatParentPosition;
    // Element 0 holds the weapon model.
    std::vector<engine::Ref<engine::Transform>> roleWeaponParent;
    int minCutOutHeight = -100;
    int maxCutOutHeight = 0;
    // A renderer of the attached hat; none while the built-in hat shows.
    engine::Ref<engine::Renderer> meshHat;
    engine::Ref<engine::Renderer> mesSkill;
    engine::Ref<WeaponUser> weapon;
    WeaponType weaponTypeEquipped = WeaponType::None;
    int idHat = -1;
    ::Skin skin = ::Skin::Default;
    ::Skill Skill = ::Skill::NotSet;
    // Raised after every weapon model change with the new model.
    BrokerEvent<SkinChanger*, WeaponUser*> WeaponChanged;

    ::Character* Character() const { return character.get(); }
    void SetCharacter(::Character* c) { character = c; }
    engine::Renderer* MeshSkill() const { return mesSkill.get(); }
    WeaponUser* Weapon() const { return weapon.get(); }
    WeaponType WeaponTypeEquipped() const { return weaponTypeEquipped; }
    ::Skin GetSkin() const { return skin; }
    // Shared by every write to the body renderers; made on first use.
    engine::MaterialPropertyBlock& BlockMaterial();
    // The hat instance attached last, if any.
    engine::GameObject* HatInstance() const { return hatInstance_.get(); }

    // The human look: the player's equipped hat and skin, or a bot's random look. Nothing for
    // a monster role.
    void Init(bool isPlayer);
    void ChangeSkin(TypeEquipment typeEquipment, int id);
    void ChangeSkin(int id);
    void ChangeSkin(engine::Texture* texture);
    void ChangeHat(int id);
    // Hides the hat (the attached one or the built-in one) or shows it again: the player's own
    // hat sits round its eyes in first person.
    void ShowHat(bool show);
    // A model drawn uniformly from the role's models; nothing when the role has none.
    void ChangeWeapon(Role role);
    // That model of the role; a negative index logs and draws one at random.
    void ChangeWeapon(int weaponIndex, Role role);
    // Replaces the model in the hand; an unarmed human holds none.
    void ChangeWeapon(WeaponUser* weaponUser, Role role);
    void DisableAllWeapon();
    // Draws the role's attack-animation style and hands it to the character's animator.
    void InitSkill();
    void SetZombie(bool isZombie);
    // Eases the cut-off height from the plain (0) to the monster look (1).
    void SetRendererZombieValue(float fraction);
    int GetLayer() const;
    void GetDamageFX();
    // Puts the whole look on again: the equipped hat and skin for the player, the current
    // skin and hat for others.
    void ResetSkin();
    // Moves an object and all its children to a layer.
    static void SetLayerRecursively(engine::GameObject* object, int layer);

    // Kept for the shop preview's interface; they do nothing.
    void CopyFrom(SkinChanger*) {}
    void ActiveWeapon() {}
    void ActiveWeapon(int) {}

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

  private:
    // The character's live animator (the one on its animated model), or the shop's.
    engine::Animator* LiveAnimator() const;
    RoleData* DataOf(Role role) const;
    void WriteBlock(engine::Renderer* renderer);

    engine::MaterialPropertyBlock blockMaterial_;
    bool hasBlock_ = false;
    engine::Ref<engine::GameObject> hatInstance_;
    engine::Ref<engine::GameObject> weaponInstance_;
};
