#include "characters/Character.h"

#include "characters/PerspectiveCamera.h"
#include "characters/PetController.h"
#include "characters/SkinChanger.h"
#include "core/PrefabStorage.h"
#include "engine/scene/Content.h"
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

void Character::InitPet(int id) {
    PetController* pet = petController.get();
    if (pet && pet->id == id) return;
    if (pet) engine::Object::Destroy(pet->gameObject());
    petController = nullptr;
    PrefabStorage* store = PrefabStorage::Instance();
    if (id != -1 && store && id >= 0 && id < static_cast<int>(store->Pets.size()) &&
        store->Pets[static_cast<size_t>(id)]) {
        engine::GameObject* copy = engine::Instantiate(store->Pets[static_cast<size_t>(id)].get());
        if (copy) petController = copy->GetComponent<PetController>();
        if (petController) petController->id = id;
    }
    if (petController) {
        petController->Init(this);
        petController->gameObject()->SetActive(gameObject()->activeInHierarchy());
    }
}

void Character::SetPerspective(Perspective perspective) {
    PerspectiveCamera* eye = perspectiveCamera.get();
    if (!eye) eye = GetComponentInChildren<PerspectiveCamera>(true);
    if (eye) eye->SetPerspective(perspective);
}
