#pragma once
// A health bar above a bot, turned toward the camera: blue over an ally of the player, red
// over anyone else, and by default shown only while the health is neither full nor 0. Never
// shown over the player.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Character;
class Health;
namespace engine {
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

class WorldspaceHealthBar : public engine::Component {
  public:
    static constexpr engine::Color AllyColor{0, 0.5f, 1, 1};
    static constexpr engine::Color EnemyColor{1, 40.f / 255, 40.f / 255, 1};

    engine::Ref<::Health> Health;
    engine::Ref<engine::ui::Image> HealthBarImage;
    engine::Ref<engine::Transform> HealthBarPivot;
    bool HideFullHealthBar = true;
    bool isPlayer = false;

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

    // Sets the owner and colours the bar once.
    void Init(Character* character);
    Character* Owner() const { return character.get(); }

  private:
    engine::Color BarColor(Character* owner) const;

    engine::Ref<Character> character;
};
