#pragma once
// The dot of a character on the radar: a sprite on the Minimap layer, which only the radar
// cameras draw. Yellow for the player, green for its allies and red for its enemies from the
// character's role assignment on; transparent once it dies. The show-enemies event paints the
// live enemies red again and the hide-enemies event clears the red ones.
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

class Character;

class MinimapIconManager : public engine::Component {
  public:
    static constexpr float IconScale = 1.8f;

    engine::Ref<engine::SpriteRenderer> sprite;  // taken when created
    engine::Ref<Character> character;            // the Character among its parents

    // Its character's role was set: coloured by side, scaled up.
    void OnRoleChanged();
    void OnShowEnemy();
    void OnHideEnemy();

    void Awake() override;
    void OnDestroy() override;

  private:
    void SetColor(const engine::Color& c);
};
