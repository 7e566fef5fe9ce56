/*
 * Carries an animation event from the animated model to the weapon by way of the skin and the
 * character that owns it.
 */
#include "characters/SkillAnimTrigger.h"

#include "characters/Character.h"
#include "characters/SkinChanger.h"
#include "engine/scene/TypeRegistry.h"
#include "weapons/CharacterWeaponManager.h"

void SkillAnimTrigger::OnAttackFrame() {
    ::SkinChanger* skin = skinCharacter.get();
    // Looked up at each event, so the hit goes to the character and weapon of that moment; a gap
    // in the chain drops the event.
    Character* character = skin ? skin->GetComponentInParent<Character>(true) : nullptr;
    CharacterWeaponManager* weapons = character ? character->CharacterWeaponManager() : nullptr;
    if (weapons && weapons->Weapon()) weapons->Weapon()->OnAttackFrame();
}

void SkillAnimTrigger::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("skinCharacter", skinCharacter);
}

void SkillAnimTrigger::RegisterMethods(engine::MethodTable& t) {
    // Binds the method to its name, so it can be found from a string.
    t.Add("OnAttackFrame", &SkillAnimTrigger::OnAttackFrame);
}
