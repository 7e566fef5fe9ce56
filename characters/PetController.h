#pragma once
// The pet that follows its owner.
// For now the pet's identity and its attachment to an owner; the look feature replaces it.
#include "engine/scene/Component.h"

class Character;

class PetController : public engine::Component {
  public:
    // Index of the pet's template.
    int id = -1;
    void Init(Character* owner) { this->owner = owner; }
    Character* Owner() const { return owner; }

  private:
    Character* owner = nullptr;
};
