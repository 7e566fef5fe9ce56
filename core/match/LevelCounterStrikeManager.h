#pragma once
// The level manager in which the player attacks all the time and every death scatters gold
// pick-ups round the victim.
#include <string>

#include "core/match/LevelManager.h"

class CollectibleParameter;

class LevelCounterStrikeManager : public LevelManager {
  public:
    int minGoldDrop = 3;
    // The pick-up kinds of the burst.
    engine::Ref<CollectibleParameter> goldParameter;
    engine::Ref<CollectibleParameter> rainbowParameter;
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
    // Each pick-up of a burst jumps once from the victim to its point.
    static constexpr float JumpHeight = 10;
    static constexpr float JumpTime = 1;

    // The number of pick-ups a death scatters: minGoldDrop and the gold the victim carried
    // (its fraction dropped).
    int GoldDropCount(Character* victim) const;

  private:
    void OnGoldBurst(Character* victim, Character* killer);
    // A pick-up of the kind from the pick-up pool, thrown from `from` to `to` and shown; it
    // joins the level's pick-ups. Nothing while the kind is missing or a level loads.
    void SpawnCollectible(CollectibleParameter* parameter, const engine::Vec3& from, const engine::Vec3& to);
};
