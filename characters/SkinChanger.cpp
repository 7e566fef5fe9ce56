/*
 * Builds a character's look from shared templates and per-renderer overrides. Init chooses the
 * skin and hat and passes them to ChangeSkin and ChangeHat, while the ChangeWeapon overloads
 * narrow down to the one that takes a model and attaches it. Skin texture and cut-off height are
 * written through one shared property block, while the damage flash works on each renderer's own
 * material. The attached hat and weapon are instances owned here and destroyed when replaced.
 * Missing game, level or data objects lead to a fallback or to no change.
 */
#include "characters/SkinChanger.h"

#include <string>

#include "characters/Character.h"
#include "core/data/DataTextureSkin.h"
#include "core/data/PlayerDataManager.h"
#include "core/helpers/CharacterAnimatorHashedKey.h"
#include "core/helpers/EnumUti.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "core/hub/PrefabStorage.h"
#include "core/rules/RulesManager.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Content.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "weapons/PresetPositioner.h"
#include "weapons/WeaponUser.h"

namespace {

// Read once for the type.
int CutOffHeightId() {
    static const int id = engine::Shader::PropertyToID("_CutOffHeight");
    return id;
}

const DataTextureSkin* SkinTextures() {
    IGame* gm = IGame::Instance();
    return gm ? gm->TextureSkin() : nullptr;
}

engine::Texture* LoadTexture(const std::string& path) {
    // An empty path yields no texture without a warning; the warning is kept for a path that fails
    // to load.
    if (path.empty()) return nullptr;
    auto* texture = engine::Assets::Load<engine::Texture>(path);
    if (!texture) engine::Log::Warning("SkinChanger: no skin texture at \"", path, "\"");
    return texture;
}

}  // namespace

void SkinChanger::Awake() {
    // The shop's figure has no character and takes no damage, so it needs no material copies.
    if (!character) return;
    BlockMaterial();
    // Each body flashes alone when hit (GetDamageFX): its own material copies are made now,
    // not in the middle of a fight.
    for (auto& ref : bodyRenderers)
        if (engine::Renderer* r = ref.get()) r->material();
}

engine::MaterialPropertyBlock& SkinChanger::BlockMaterial() {
    hasBlock_ = true;
    return blockMaterial_;
}

engine::Animator* SkinChanger::LiveAnimator() const {
    if (character) {
        // Searched afresh on each call, so a replaced animated model is found without a cached
        // reference to update.
        if (auto* a = character->gameObject()->GetComponentInChildren<engine::Animator>(true)) return a;
    }
    return animatorShop.get();
}

RoleData* SkinChanger::DataOf(Role role) const {
    IGame* gm = IGame::Instance();
    if (!gm) return nullptr;
    // A negative role turns into a huge unsigned value, so the single check below rejects both
    // ends of the range.
    auto index = static_cast<size_t>(role);
    if (index >= gm->RoleDatas().size()) return nullptr;
    return gm->RoleDatas()[index].get();
}

void SkinChanger::WriteBlock(engine::Renderer* renderer) {
    renderer->SetPropertyBlock(BlockMaterial());
}

// ---- the human look ----

void SkinChanger::Init(bool isPlayer) {
    // The shop's preview figure has no character and always wears the human look.
    if (character && !EnumUti::IsHuman(character->GetRole())) return;
    // May be null; the player then gets no extra hat and skin 0.
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (isPlayer) {
        int hat = data ? data->GetIdEquipSkin(TypeEquipment::HAT) : -1;
        ChangeHat(hat);
        int id = data ? data->GetIdEquipSkin(TypeEquipment::SKIN) : 0;
        // No skin equipped: the default is worn and also stored, so later reads of the equipped
        // skin agree with what is shown.
        if (id == -1) {
            id = 0;
            if (data) data->SetIdEquipSkin(TypeEquipment::SKIN, 0);
        }
        ChangeSkin(id);
        return;
    }
    ILevel* level = ILevel::Instance();
    // With a human player, the other humans wear one common texture and the default-skin body part
    // is hidden. Otherwise they are given a skin from the player data.
    if (level && EnumUti::IsHuman(level->PlayerRole())) {
        if (!bodyRenderers.empty() && bodyRenderers[0]) bodyRenderers[0]->gameObject()->SetActive(false);
        const DataTextureSkin* textures = SkinTextures();
        ChangeSkin(textures ? LoadTexture(textures->terroistTexture) : nullptr);
    } else {
        const DataTextureSkin* textures = SkinTextures();
        ChangeSkin(data && textures ? data->GetIdSkinOtherPlayer(*textures) : 0);
    }
    // The upper bound is excluded, so the draw is 0 or 1, an even chance of keeping the built-in
    // hat.
    if (engine::Random::Range(0, 2) == 1) {
        ChangeHat(-1);
    } else {
        PrefabStorage* store = PrefabStorage::Instance();
        int count = store ? static_cast<int>(store->Hats.size()) : 0;
        // With four hats the draw gives 0 to 3; with none, -1 selects the built-in hat instead of
        // an invalid id.
        ChangeHat(count > 0 ? engine::Random::Range(0, count) : -1);
    }
}

void SkinChanger::ChangeSkin(TypeEquipment typeEquipment, int id) {
    switch (typeEquipment) {
        case TypeEquipment::SKIN:
            ChangeSkin(id);
            break;
        case TypeEquipment::HAT:
            ChangeHat(id);
            break;
        default:
            break;
    }
}

void SkinChanger::ChangeSkin(int id) {
    // The default skin is the look that uses element 0, so it is hidden for ids from 1 upward.
    if (!bodyRenderers.empty() && bodyRenderers[0]) bodyRenderers[0]->gameObject()->SetActive(id < 1);
    // Recorded before the texture is looked up, because ResetSkin reapplies this value.
    skin = static_cast<::Skin>(id);
    const DataTextureSkin* textures = SkinTextures();
    if (!textures) return;
    // With five entries, ids 0 to 4 pass; any other id is logged and the texture on the body stays
    // as it was.
    if (id < 0 || id >= static_cast<int>(textures->skinTextures.size())) {
        engine::Log::Error("SkinChanger: skin id ", id, " is not in the skin textures (",
                           textures->skinTextures.size(), ")");
        return;
    }
    ChangeSkin(LoadTexture(textures->skinTextures[static_cast<size_t>(id)].studentTexture));
}

void SkinChanger::ChangeSkin(engine::Texture* texture) {
    // Starts at 1 because element 0 is shown or hidden as a whole and keeps its own texture.
    for (size_t i = 1; i < bodyRenderers.size(); ++i) {
        engine::Renderer* r = bodyRenderers[i].get();
        if (!r) continue;
        // The block is shared by all renderers, so it is first loaded with this renderer's own
        // values. Writing without this step would carry over another renderer's values or lose the
        // cut-off height set by SetRendererZombieValue.
        r->GetPropertyBlock(BlockMaterial());
        BlockMaterial().SetTexture("_BaseMap", texture);
        WriteBlock(r);
    }
}

void SkinChanger::ChangeHat(int id) {
    // The old instance goes first, and both references are cleared, so each early exit below
    // leaves no link to a destroyed hat.
    if (hatInstance_) engine::Object::Destroy(hatInstance_.get());
    hatInstance_ = nullptr;
    meshHat = nullptr;
    if (!hatParentPosition) return;
    // A negative id means no attached hat: the built-in one comes back.
    if (id < 0) {
        if (defaultHat) defaultHat->SetActive(true);
        return;
    }
    PrefabStorage* store = PrefabStorage::Instance();
    if (!store || id >= static_cast<int>(store->Hats.size()) || !store->Hats[static_cast<size_t>(id)]) {
        // A data error: keep the built-in hat rather than a bare head.
        engine::Log::Error("SkinChanger: no hat template ", id);
        if (defaultHat) defaultHat->SetActive(true);
        return;
    }
    if (defaultHat) defaultHat->SetActive(false);
    // Set just when a template is about to be attached and not cleared on removal, so idHat has
    // meaning only together with hatInstance_.
    idHat = id;
    hatInstance_ = engine::Instantiate(store->Hats[static_cast<size_t>(id)].get(), hatParentPosition.get());
    if (hatInstance_) meshHat = hatInstance_->GetComponentInChildren<engine::Renderer>(true);
}

void SkinChanger::ShowHat(bool show) {
    if (hatInstance_) hatInstance_->SetActive(show);
    // The built-in hat shows exactly when no other is attached (see ChangeHat).
    if (defaultHat) defaultHat->SetActive(show && !hatInstance_);
}

void SkinChanger::ResetSkin() {
    // The player's look is read again from the equipment data, which picks up changes made since
    // the last time.
    if (character && character->IsPlayer()) {
        Init(true);
        return;
    }
    ChangeSkin(static_cast<int>(skin));
    // Without an attached hat idHat may still name an earlier one, so the instance decides.
    // ChangeHat copies the id before it destroys the old hat, so passing the current one is fine.
    ChangeHat(hatInstance_ ? idHat : -1);
}

// ---- the weapon model ----

void SkinChanger::ChangeWeapon(Role role) {
    RoleData* data = DataOf(role);
    // Returns before the current model is touched: a role without models leaves the hand as it is.
    if (!data || data->weaponUsers.empty()) return;
    int index = engine::Random::Range(0, static_cast<int>(data->weaponUsers.size()));
    ChangeWeapon(data->weaponUsers[static_cast<size_t>(index)].get(), role);
}

void SkinChanger::ChangeWeapon(int weaponIndex, Role role) {
    RoleData* data = DataOf(role);
    // Checked before the role's data, so an invalid index is logged even for a role that has no
    // models.
    if (weaponIndex < 0) {
        engine::Log::Info("Weapon index is invalid: ", weaponIndex);
        ChangeWeapon(role);
        return;
    }
    if (!data || data->weaponUsers.empty()) return;
    // With three models, index 3 is already out of range and leads to a random draw instead of an
    // empty hand.
    if (weaponIndex >= static_cast<int>(data->weaponUsers.size())) {
        engine::Log::Error("SkinChanger: role ", static_cast<int>(role), " has no weapon model ", weaponIndex,
                           "; drawing one at random");
        ChangeWeapon(role);
        return;
    }
    ChangeWeapon(data->weaponUsers[static_cast<size_t>(weaponIndex)].get(), role);
}

void SkinChanger::ChangeWeapon(WeaponUser* weaponUser, Role role) {
    // The old model goes before the new one is considered, so the exits below for a human, a null
    // model or a missing anchor leave the hand empty. Those exits do not raise WeaponChanged.
    if (weaponInstance_) {
        // Hidden now, gone at the end of the frame: the new model never shares the hand.
        weaponInstance_->SetActive(false);
        engine::Object::Destroy(weaponInstance_.get());
    }
    weaponInstance_ = nullptr;
    // Cleared together with the instance, so Weapon() gives null and not a model that is on its
    // way out.
    weapon = nullptr;
    if (role == Role::Human) return;
    if (!weaponUser) return;
    engine::Transform* parent = roleWeaponParent.empty() ? nullptr : roleWeaponParent[0].get();
    if (!parent) {
        engine::Log::Error("SkinChanger: ", gameObject()->name(), " has no weapon anchor");
        return;
    }
    WeaponUser* model = engine::Instantiate(weaponUser, parent);
    if (!model) return;
    weapon = model;
    weaponInstance_ = model->gameObject();
    // The copy was enabled before canSet could be set: it takes its hand pose now.
    if (PresetPositioner* pose = model->presetPositioner.get()) {
        pose->canSet = true;
        pose->ApplyHandPose();
    }
    // A model handed to the player in the middle of first-person play (a weapon bonus) goes
    // to the weapon camera's layer at once, like the one it replaces: on the world's layers
    // the main camera would draw it into the walls.
    if (character && character->IsPlayer() && character->CurrentPerspective() == Perspective::FirstPerson)
        model->SetFPSLayer(true);
    // Written before the event is raised, so listeners that ask for the equipped type get the new
    // one.
    weaponTypeEquipped = model->weaponType;
    WeaponChanged.Invoke(this, model);
}

void SkinChanger::DisableAllWeapon() {
    if (weaponInstance_) weaponInstance_->SetActive(false);
}

void SkinChanger::InitSkill() {
    // Reset first, so a role without styles ends with NotSet and does not keep the style of an
    // earlier role.
    Skill = ::Skill::NotSet;
    if (character) {
        RoleData* data = DataOf(character->GetRole());
        if (data && !data->skill.empty())
            Skill = data->skill[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int>(data->skill.size())))];
    }
    // Sent even when it is NotSet, so the animator's value follows the field in each case.
    if (engine::Animator* animator = LiveAnimator())
        animator->SetInteger(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Skill),
                             static_cast<int>(Skill));
}

// ---- the monster look ----

void SkinChanger::SetZombie(bool isZombie) {
    SetRendererZombieValue(isZombie ? 1.f : 0.f);
    // Worked out once, since the layer depends on the character and not on the single renderer.
    int layer = GetLayer();
    for (auto& r : bodyRenderers)
        if (r) r->gameObject()->setLayer(layer);
}

void SkinChanger::SetRendererZombieValue(float fraction) {
    // A linear blend between the two heights. With -100 and 0, fraction 0 gives -100, 0.25 gives
    // -75 and 1 gives 0. The fraction is not clamped, so values outside 0 to 1 go past the ends.
    float value = static_cast<float>(minCutOutHeight) +
                  (static_cast<float>(maxCutOutHeight) - static_cast<float>(minCutOutHeight)) * fraction;
    for (auto& r : bodyRenderers) {
        if (!r) continue;
        // Loaded from the renderer first for the same reason as in ChangeSkin: the skin texture in
        // the block must survive this write.
        r->GetPropertyBlock(BlockMaterial());
        BlockMaterial().SetFloat(CutOffHeightId(), value);
        WriteBlock(r.get());
    }
}

int SkinChanger::GetLayer() const {
    ILevel* level = ILevel::Instance();
    if (level && character) {
        RulesManager* rules = level->GetRulesManager();
        // Ally is answered just when level, character, rules and player are all present and the
        // rules agree; each gap falls through to the enemy layer.
        if (rules && level->Player() && rules->IsAlly(level->Player(), character.get())) return allyLayer;
    }
    return enemyLayer;
}

void SkinChanger::GetDamageFX() {
    // Drawn once per hit, so all body parts rise to the same peak while the strength varies
    // between hits.
    float v = engine::Random::Range(0.3f, 0.6f);
    for (auto& ref : bodyRenderers) {
        engine::Renderer* r = ref.get();
        if (!r) continue;
        engine::Material* m = r->material();  // its own copy, so each body flashes alone
        if (!m) continue;
        // Held by the completion callback in place of a bare pointer, so it can tell whether the
        // renderer still exists when the first half ends.
        engine::Ref<engine::Renderer> keep = r;
        // The flash has two halves of 0.12 seconds, about 0.24 in all: up to the peak, then back
        // to 0. The start value is read from the material, so a hit during a running flash
        // continues from the current level.
        engine::tween::To<float>([m] { return m->GetFloat("_Transparent"); },
                                 [m](const float& x) { m->SetFloat("_Transparent", x); }, v, 0.12f, r)
            .SetEase(engine::tween::Ease::InQuad)
            .OnComplete([keep] {
                // The body may have been destroyed during the first half; then there is nothing
                // left to fade.
                if (!keep) return;
                engine::Material* mat = keep->material();
                // The way back starts from the completion callback, so the two tweens of one flash
                // do not write the property at the same time.
                engine::tween::To<float>([mat] { return mat->GetFloat("_Transparent"); },
                                         [mat](const float& x) { mat->SetFloat("_Transparent", x); }, 0.f,
                                         0.12f, keep.get())
                    .SetEase(engine::tween::Ease::OutQuad);
            });
    }
}

void SkinChanger::SetLayerRecursively(engine::GameObject* object, int layer) {
    // Ends the walk at a missing object and lets callers pass a null one.
    if (!object) return;
    object->setLayer(layer);
    engine::Transform* t = object->transform();
    // Depth first: each child sets its own layer, then its children. A leaf has a child count of 0
    // and ends the recursion.
    for (int i = 0; i < t->childCount(); ++i)
        SetLayerRecursively(t->GetChild(i)->gameObject(), layer);
}

// Lists the references and heights set up on the model. What is chosen at run time, such as the
// skin, hat id, weapon and style, is left out and comes from Init, ChangeWeapon and InitSkill.
void SkinChanger::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("character", character);
    r.Field("animatorShop", animatorShop);
    r.Field("defaultHat", defaultHat);
    r.Field("bodyRenderers", bodyRenderers);
    r.Field("hatParentPosition", hatParentPosition);
    r.Field("roleWeaponParent", roleWeaponParent);
    r.Field("minCutOutHeight", minCutOutHeight);
    r.Field("maxCutOutHeight", maxCutOutHeight);
    r.Field("mesSkill", mesSkill);
}
