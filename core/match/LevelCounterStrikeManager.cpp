#include "core/match/LevelCounterStrikeManager.h"

#include <cmath>

#include "characters/Character.h"
#include "core/fsm/CurrentGameState.h"
#include "core/helpers/VectorUlti.h"
#include "core/match/GameManager.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/Transform.h"

void LevelCounterStrikeManager::StartLevel() {
    LevelManager::StartLevel();
    if (auto* p = Player()) p->CanMoveWhileAttack = true;
    Character::OnDie.AddListener(
        this, [this](Character* victim, Character* killer) { OnGoldBurst(victim, killer); });
}

void LevelCounterStrikeManager::Update() {
    if (CurrentGameState::Get() != GameState::IN_GAME) return;
    if (auto* p = Player()) p->Attack();
}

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

void LevelCounterStrikeManager::OnGoldBurst(Character* victim, Character* /*killer*/) {
    if (!victim) return;
    // The victim's own gold joins the minimum once characters carry a collector.
    int n = minGoldDrop;
    if (n <= 0) return;
    float startAngle = engine::Random::Range(0.f, 360.f);
    engine::Vec3 from = victim->transform()->position();
    for (const engine::Vec3& to : BurstPoints(from, n, startAngle)) {
        bool rainbow = engine::Random::Value() < chanceRainbowSpawn;
        SpawnCollectible(rainbow ? rainbowParameter.get() : goldParameter.get(), from, to);
    }
}

void LevelCounterStrikeManager::SpawnCollectible(engine::Object* parameter, const engine::Vec3&,
                                                 const engine::Vec3&) {
    auto* gm = GameManager::Instance();
    if (!parameter || !gm || gm->IsLevelLoading) return;
    // The pick-up pool hands out pick-ups once they exist; until then there is nothing to throw.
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
