#pragma once
// The animation event at the hit moment of attack animations: it tells the character's
// weapon that the attack lands now.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class SkinChanger;
namespace engine {
class MethodTable;
}

class SkillAnimTrigger : public engine::Component {
  public:
    engine::Ref<::SkinChanger> skinCharacter;

    ::SkinChanger* SkinCharacter() const { return skinCharacter.get(); }
    void SetSkinCharacter(::SkinChanger* skin) { skinCharacter = skin; }

    // The weapon of the skin's character, when it holds one, lands its hit.
    void OnAttackFrame();

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);
};
