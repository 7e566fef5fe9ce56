#pragma once
// The level manager in which the player attacks all the time and every death scatters gold
// pick-ups round the victim.
#include <string>

#include "core/match/LevelManager.h"

class LevelCounterStrikeManager : public LevelManager {
  public:
    int minGoldDrop = 3;
    // The pick-up kinds of the burst (content paths of their parameters).
    engine::Ref<engine::Object> goldParameter;
    engine::Ref<engine::Object> rainbowParameter;
    float chanceRainbowSpawn = 0;

    void StartLevel() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

    // The points the pick-ups of one burst fly to: n points 5 units round the victim, evenly
    // spread from startAngle, each snapped to the navigation mesh within 15 units (those
    // with no mesh near are left out).
    static std::vector<engine::Vec3> BurstPoints(const engine::Vec3& center, int n, float startAngle);

    static constexpr float BurstRadius = 5;
    static constexpr float BurstSnapDistance = 15;

  private:
    void OnGoldBurst(Character* victim, Character* killer);
    void SpawnCollectible(engine::Object* parameter, const engine::Vec3& from, const engine::Vec3& to);
};
