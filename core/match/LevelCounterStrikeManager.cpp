/*
 * Adds two things to the base level: Update makes the player attack in every frame of play, and a
 * listener on Character::OnDie turns each death into a burst of pick-ups. A burst counts the
 * drops, spreads landing points on a circle, then takes one pooled pick-up per point and throws it
 * there. The pick-ups join the base's collectibles, through which they are updated in play and
 * handed back when the level goes.
 */
#include "core/match/LevelCounterStrikeManager.h"

#include <cmath>

#include "characters/Character.h"
#include "core/fsm/CurrentGameState.h"
#include "core/helpers/VectorUlti.h"
#include "core/match/GameManager.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "world/Collectible.h"
#include "world/CollectibleContainer.h"
#include "world/CollectibleParameter.h"
#include "world/Collector.h"

void LevelCounterStrikeManager::StartLevel() {
    LevelManager::StartLevel();
    if (auto* p = Player()) p->CanMoveWhileAttack = true;
    // This is a second OnDie listener beside the one from StartBase. Both are registered under
    // this, so one RemoveListeners(this) drops the two together.
    Character::OnDie.AddListener(
        this, [this](Character* victim, Character* killer) { OnGoldBurst(victim, killer); });
}

void LevelCounterStrikeManager::Update() {
    if (CurrentGameState::Get() != GameState::IN_GAME) return;
    if (auto* p = Player()) p->Attack();
}

// With n = 4 and a start angle of 30 the directions are 30, 120, 210 and 300 degrees. The result
// can hold fewer than n points, and n = 0 gives none without reaching the division.
std::vector<engine::Vec3> LevelCounterStrikeManager::BurstPoints(const engine::Vec3& center, int n,
                                                                 float startAngle) {
    std::vector<engine::Vec3> points;
    float angle = startAngle;
    for (int i = 0; i < n; ++i) {
        engine::Vec3 point = center + VectorUlti::GetVectorFromAngle(angle) * BurstRadius;
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition(point, hit, BurstSnapDistance)) points.push_back(hit.position);
        angle += 360.f / static_cast<float>(n);
    }
    return points;
}

int LevelCounterStrikeManager::GoldDropCount(Character* victim) const {
    ICollector* collector = victim ? victim->Collector() : nullptr;
    const float gold = collector ? collector->GetResource(CollectibleType::Gold) : 0.f;
    // A victim carrying 4.7 gold with minGoldDrop 3 scatters 3 + 4 = 7; one without a collector
    // scatters 3.
    return minGoldDrop + static_cast<int>(gold);
}

void LevelCounterStrikeManager::OnGoldBurst(Character* victim, Character* /*killer*/) {
    if (!victim) return;
    const int n = GoldDropCount(victim);
    if (n <= 0) return;
    float startAngle = engine::Random::Range(0.f, 360.f);
    engine::Vec3 from = victim->transform()->position();
    for (const engine::Vec3& to : BurstPoints(from, n, startAngle)) {
        // Drawn for each pick-up separately, so one burst can mix both kinds.
        bool rainbow = engine::Random::Value() < chanceRainbowSpawn;
        SpawnCollectible(rainbow ? rainbowParameter.get() : goldParameter.get(), from, to);
    }
}

void LevelCounterStrikeManager::SpawnCollectible(CollectibleParameter* parameter, const engine::Vec3& from,
                                                 const engine::Vec3& to) {
    auto* gm = GameManager::Instance();
    if (!parameter || !gm || gm->IsLevelLoading || !gm->CollectiblePool()) return;
    Collectible* collectible = gm->CollectiblePool()->GetCollectible(parameter, true);
    if (!collectible) return;
    engine::Transform* t = collectible->transform();
    // The jump starts from the current position, so a reused pick-up must be put at the victim
    // first.
    t->setPosition(from);
    engine::tween::Jump(t, to, JumpHeight, 1, JumpTime).SetEase(engine::tween::Ease::InQuad);
    collectible->Respawn();
    collectibles.emplace_back(collectible);
}

void LevelCounterStrikeManager::OnDestroy() {
    DestroyBase();
    Character::OnDie.RemoveListeners(this);
}

void LevelCounterStrikeManager::Reflect(engine::Reflector& r) {
    LevelManager::Reflect(r);
    r.Field("minGoldDrop", minGoldDrop);
    r.Field("goldParameter", goldParameter);
    r.Field("rainbowParameter", rainbowParameter);
    r.Field("chanceRainbowSpawn", chanceRainbowSpawn);
}
