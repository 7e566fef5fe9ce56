#pragma once
// A puddle: a character that has stood in it leaves alternating footprints outside it for
// `affectTime` seconds after it last stood in it, one at most every `timeBetweenFootStep`,
// each fading out over `footprintLifeTime`.
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Character;
namespace engine {
class Renderer;
}

class Puddle : public engine::Component {
  public:
    engine::Ref<engine::GameObject> footprint;
    float footprintLifeTime = 2;
    float timeBetweenFootStep = 0.2f;
    float affectTime = 8;
    // Its bounds are the puddle's area.
    engine::Ref<engine::Renderer> puddleSprite;

    // How far to the side of the character a footprint lies.
    static constexpr float LegOffset = 0.5f;

    bool IsWithinRange(const engine::Vec3& position) const;
    // Starts the character's footprints afresh.
    void PrintFootprints(Character* character);

    void FixedUpdate() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

    // One character's running footprints (shared by every puddle; a character has one entry).
    struct Effect {
        engine::Ref<Character> character;
        engine::Ref<Puddle> puddle;
        float elapsed = 0;
        float nextPrint = 0;
        bool rightLeg = true;
    };
    static const std::vector<Effect>& EffectingCharacters() { return effectingCharacters; }

  private:
    void Print(Effect& effect);
    static inline std::vector<Effect> effectingCharacters;
};
