#pragma once
// The face of a NextBot character: a picture on a quad. The player's own NextBot (the player,
// or the first bot when the player has another role) wears the face equipped in the event
// shop; every other face is dealt from the NextBotData bag. On death the face is knocked away
// from the killer and dissolves in DissolveTime; revive and renew restore it (renew deals a new
// face, once the level has listed its characters); a kill by the player's NextBot flashes its face.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Character;
namespace engine {
class Material;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

class NextBotController : public engine::Component {
  public:
    static constexpr float DissolveTime = 0.8f;
    static constexpr float KnockImpulse = 10;
    static constexpr float KnockHeight = 1.5f;
    static constexpr float FlashRise = 0.15f;
    static constexpr float FlashPhase = 0.2f;

    engine::Ref<Character> character;
    engine::Ref<engine::MeshRenderer> image;
    engine::Ref<engine::Rigidbody> imageRb;
    bool isRevive = false;
    engine::Color defaultColor{0.44f, 0.44f, 0.44f, 0.44f};
    engine::Color whiteColor{1, 1, 1, 0.6f};

    void Start() override;
    void Reflect(engine::Reflector& r) override;

    // Chooses the picture: the equipped face for the owner, a dealt one otherwise.
    void ConfigSprite();
    // The copy of the face's material this face fades and flashes (null before Start).
    engine::Material* Material() const { return imgMaterial; }
    // The face picture path last chosen (empty: none).
    const std::string& Picture() const { return picture; }

  private:
    void Character_OnDie(Character* victim, Character* killer);
    void AttackFX(Character* attacker, Character* victim);
    void Character_OnRevive();
    void Character_OnRenew();
    void Restore();
    void SetPicture(const std::string& path);
    engine::Routine Dissolve();
    engine::Routine Flash();
    engine::Routine ConfigSpriteNextFrame();

    engine::Material* imgMaterial = nullptr;
    std::string picture;
    engine::Coroutine dissolve;
    engine::Coroutine flash;
    engine::Coroutine configure;
};
