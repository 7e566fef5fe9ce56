/*
 * Polls the game state and toggles only the text component, not its object, so hiding the text
 * does not deactivate the object.
 */
#include "interface/match/BonusText.h"

#include "core/fsm/CurrentGameState.h"
#include "engine/scene/TypeRegistry.h"

void BonusText::Update() {
    if (engine::ui::Text* text = textUGUI.get())
        text->setEnabled(CurrentGameState::Get() == GameState::IN_GAME);
}

void BonusText::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("textUGUI", textUGUI);
}
