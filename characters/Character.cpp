#include "characters/Character.h"

#include "characters/PerspectiveCamera.h"
#include "characters/SkinChanger.h"
#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(Character)

bool Character::Die(Character* killer) {
    if (!isAlive || !CanDie) return false;
    isAlive = false;
    OnDie.Invoke(this, killer);
    return true;
}

SkinChanger* Character::skinChanger() const {
    return GetComponent<SkinChanger>();
}

void Character::SetPerspective(Perspective perspective) {
    PerspectiveCamera* eye = perspectiveCamera.get();
    if (!eye) eye = GetComponentInChildren<PerspectiveCamera>(true);
    if (eye) eye->SetPerspective(perspective);
}
