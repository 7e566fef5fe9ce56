#pragma once
// A text that shows only during play: every frame it is enabled exactly while the game state
// is IN_GAME.
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

class BonusText : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> textUGUI;

    void Update() override;
    void Reflect(engine::Reflector& r) override;
};
