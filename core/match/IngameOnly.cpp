/*
 * Compares the play state with the one last applied and touches the children on a change alone, so
 * isEnable has to match how the children start out.
 */
#include "core/match/IngameOnly.h"

#include "core/fsm/CurrentGameState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void IngameOnly::Update() {
    bool inGame = CurrentGameState::Get() == GameState::IN_GAME;
    if (isEnable == inGame) return;
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i)
        t->GetChild(i)->gameObject()->SetActive(inGame);
    isEnable = inGame;
}

void IngameOnly::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("isEnable", isEnable);
}
