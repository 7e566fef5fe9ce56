#pragma once
// The box the stealth effect puts over a character (a pooled object from the prefab storage's
// template). It hangs from the character's camera: it grows into its normal pose over the
// character, closes round it in stealth mode (the character sits, the obstacle makes the bots'
// paths go round), and flies off and shrinks back into the pool when the effect ends.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Character;
namespace engine {
class NavMeshObstacle;
}

class StealthBox : public engine::Component {
  public:
    // Local to the user's camera object.
    engine::Vec3 stealthPosition{0, -1.6f, 0};
    engine::Vec3 normalPosition{0, -0.6f, 0};
    float scaleOnStealth = 1.38f;
    float scaleOnNormal = 1.08f;
    // Enabled only in stealth mode.
    engine::Ref<engine::NavMeshObstacle> navMeshObstacle;

    // A box from the shared pool, put over the character.
    static StealthBox* Equip(::Character* character);
    void Appear(::Character* character);
    void EnterStealthMode();
    void DisableStealthMode();
    // Flies up and shrinks, then goes back to the pool.
    void Despawn();

    bool IsInStealthMode() const { return isInStealthMode; }
    ::Character* User() const { return user.get(); }

    // How much higher the poses are for the player (its camera sits lower in its body).
    static constexpr float PlayerAppearRaise = 0.5f;
    static constexpr float PlayerStealthRaise = 0.1f;
    static constexpr float PlayerNormalRaise = 2.5f;

    void Awake() override;
    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;

  private:
    void StopTweens();
    void SetSit(bool sit);
    engine::Vec3 Raised(const engine::Vec3& position, float playerRaise) const;

    bool isInStealthMode = false;
    engine::Ref<::Character> user;
    // The template, taken from the prefab storage on the first Equip and kept.
    static inline engine::Ref<engine::GameObject> prefab;
};
