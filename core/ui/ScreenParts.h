#pragma once
// Small steps every screen takes: the buttons' click sound, and showing or hiding a part of
// the screen (a component's object, an object, or either through a reference that may have
// gone).
#include "core/sound/SoundManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace screenparts {

inline void ButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

inline void SetShown(engine::GameObject* g, bool shown) {
    if (g) g->SetActive(shown);
}
inline void SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
template <class T>
void SetShown(const engine::Ref<T>& ref, bool shown) {
    SetShown(ref.get(), shown);
}

}  // namespace screenparts
