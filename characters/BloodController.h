#pragma once
// A pooled blood effect: a particle splash, then a stain on the ground that fades in and
// out; 1.4 s after the splash the effect goes back to its pool. An effect switched off with
// its parent mid-splash still ends in its pool.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

class BloodController : public engine::Component {
  public:
    static constexpr float SplashTime = 0.4f;
    static constexpr float DecalTime = 1;
    // World height of the ground stain.
    static constexpr float DecalHeight = 0.58f;

    engine::Ref<engine::ParticleSystem> bloodSplashFX;
    // The ground stain.
    engine::Ref<engine::GameObject> decal;
    std::vector<engine::Ref<engine::SpriteRenderer>> images;

    // Set by a caller before a splash; the splash sets it back to 1.
    float Size() const { return size; }
    void SetSize(float value) { size = value; }
    bool IsPlaying() const { return isPlaying; }

    void OnDisable() override;
    void Reflect(engine::Reflector& r) override;

    // Starts the splash when the effect is active in the scene.
    void SplashBlood();

  private:
    engine::Routine Splash();
    engine::Routine FadeDecal();
    void SetDecalAlpha(float alpha);

    bool isPlaying = false;
    float size = 1;
};
