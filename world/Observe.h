#pragma once
// A marker on the compass strip for one character: placed by the direction the character
// faces, green when its side is the player's and red otherwise, hidden while it is dead.
#include "core/data/Role.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

class Character;

enum class CompassTargetType { Ally = 0, Enemy = 1 };

class Observe : public engine::Component {
  public:
    engine::Ref<engine::Transform> target;  // the observed character's transform
    engine::Ref<Character> character;

    // Its image, looked up on first use.
    engine::ui::Image* Image();
    // NextBot and Evil form one side, every other role the other.
    static bool IsEvil(Role role) { return role == Role::Evil || role == Role::NextBot; }

    void Reflect(engine::Reflector& r) override;

  private:
    engine::Ref<engine::ui::Image> image;
};
