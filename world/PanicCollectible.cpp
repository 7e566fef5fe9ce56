/*
 * Drives a fleeing pick-up by giving its navigation agent new destinations. OnUpdate asks whether
 * a change is due; SetNewDestination then runs from the nearest threat, along a direction that
 * RunDirection found clear, or picks a wander point, and both go through MoveTo. The time of the
 * last change ties the check and the setter together. Collecting switches the agent off and
 * respawning switches it on again.
 */
#include "world/PanicCollectible.h"

#include <algorithm>
#include <utility>

#include "characters/Character.h"
#include "core/helpers/VectorUlti.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "services/Analytics.h"
#include "world/Collector.h"

void PanicCollectible::Awake() {
    Collectible::Awake();
    // Looked up whether or not a character is set: without an agent it stays where it is.
    navMeshAgent = GetComponent<engine::NavMeshAgent>();
}

void PanicCollectible::OnUpdate() {
    if (!IsAlive() || !navMeshAgent) return;
    if (IsTimeToChangeDestination()) SetNewDestination();
}

// Uses the agent without a null check, so callers must test it first, as OnUpdate does.
bool PanicCollectible::IsTimeToChangeDestination() const {
    engine::NavMeshAgent* agent = navMeshAgent.get();
    // The timeout comes before the agent's own state, so a disabled agent or one off the mesh
    // still gets a new attempt each period.
    if (engine::Time::time() - lastDestinationTime > changeDestinationTime) return true;
    if (!agent->isActiveAndEnabled() || !agent->isOnNavMesh()) return false;
    // While a path is still being computed, the remaining distance does not yet describe it and
    // could pass for an arrival.
    if (agent->pathPending()) return false;
    if (agent->remainingDistance() <= agent->stoppingDistance()) return true;
    return agent->pathStatus() == engine::NavMeshPathStatus::Partial;
}

::Character* PanicCollectible::FindNearestThreat() const {
    IGame* gm = IGame::Instance();
    ILevel* level = gm ? gm->ActiveLevel() : nullptr;
    if (!level) return nullptr;
    const engine::Vec3 at = transform()->position();
    ::Character* nearest = nullptr;
    float nearestDistance = 0;
    for (size_t i = 0; i < level->Characters().size(); ++i) {
        ::Character* c = level->Characters()[i].get();
        if (!c || !c->IsAlive()) continue;
        const float d = glm::length(c->transform()->position() - at);
        const float reduction =
            c->Collector() ? c->Collector()->GetResource(CollectibleType::ReduceDetectRange) : 0;
        // With a reduction of 4 the limit is 6, so a character 7 m away is ignored. A reduction
        // above 10 gives a limit of 0, not a negative one.
        if (d > std::max(ThreatDistance - reduction, 0.f)) continue;
        // At equal distances the character earlier in the list wins.
        if (!nearest || d < nearestDistance) {
            nearest = c;
            nearestDistance = d;
        }
    }
    return nearest;
}

bool PanicCollectible::IsBlocked(const engine::Vec3& direction) const {
    const engine::Vec3 from = transform()->position();
    engine::NavMeshHit hit;
    return engine::NavMesh::Raycast(from, from + direction * ClearMove, hit);
}

engine::Vec3 PanicCollectible::RunDirection(const engine::Vec3& threatPosition) const {
    const float away = VectorUlti::GetAngleFromVector(transform()->position() - threatPosition);
    // 0, 0, 1, -1, 2, -2, ... 89, -89 in a random order without repetition.
    offsets[0] = 0;
    // Zero takes two slots so that k and -k land on 2k and 2k + 1: k = 89 fills 178 and 179, the
    // last of the 180.
    offsets[1] = 0;
    for (int k = 1; k < 90; ++k) {
        offsets[static_cast<size_t>(2 * k)] = k;
        offsets[static_cast<size_t>(2 * k + 1)] = -k;
    }
    // Fisher-Yates shuffle from the end. The upper bound of Range is exclusive, so the + 1 lets an
    // entry stay in place. Because of the shuffle the pick-up takes a random clear direction
    // within 89 degrees of straight away, not the straightest one.
    for (size_t i = offsets.size() - 1; i > 0; --i) {
        const size_t j = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(i) + 1));
        std::swap(offsets[i], offsets[j]);
    }
    for (int offset : offsets) {
        const engine::Vec3 d = VectorUlti::GetVectorFromAngle(away + static_cast<float>(offset));
        if (!IsBlocked(d)) return d;
    }
    // Reached only when all the shuffled offsets were blocked; the 90-degree turns lie outside
    // their range.
    for (float offset : {60.f, -60.f, 75.f, -75.f, 90.f, -90.f}) {
        const engine::Vec3 d = VectorUlti::GetVectorFromAngle(away + offset);
        if (!IsBlocked(d)) return d;
    }
    // The caller then aims at the pick-up's own position, so it stays about where it is until the
    // next change.
    return engine::Vec3(0);
}

void PanicCollectible::MoveTo(const engine::Vec3& target, float within) {
    engine::NavMeshHit hit;
    // No mesh point in reach: the destination stays and the next change tries again.
    if (!engine::NavMesh::SamplePosition(target, hit, within)) return;
    engine::NavMeshAgent* agent = navMeshAgent.get();
    if (agent->isActiveAndEnabled() && agent->isOnNavMesh()) agent->SetDestination(hit.position);
}

void PanicCollectible::SetNewDestination() {
    if (::Character* threat = FindNearestThreat()) {
        const engine::Vec3 direction = RunDirection(threat->transform()->position());
        MoveTo(transform()->position() + direction * RunDistance, RunDistance);
    } else {
        IGame* gm = IGame::Instance();
        ILevel* level = gm ? gm->ActiveLevel() : nullptr;
        const float mapSize = level ? level->MapSize() : 0;
        // The radius runs from 10 to half the map size, with that upper end never below 50: a size
        // of 80 gives 10 to 50, a size of 200 gives 10 to 100. It also serves as the search range
        // for a mesh point.
        const float r = engine::Random::Range(MinWanderRadius, std::max(mapSize * 0.5f, MinWanderMapRadius));
        const engine::Vec2 p = engine::Random::InsideUnitCircle() * r;
        MoveTo(transform()->position() + engine::Vec3(p.x, 0, p.y), r);
    }
    // Stamped even when MoveTo set no destination, so each attempt restarts the timeout.
    lastDestinationTime = engine::Time::time();
}

void PanicCollectible::GetCollected(Collector* collector) {
    Collectible::GetCollected(collector);
    // A collected pick-up must not go on being moved by its agent; Respawn undoes this.
    if (engine::NavMeshAgent* agent = navMeshAgent.get()) agent->setEnabled(false);
    IGame* gm = IGame::Instance();
    const int level = gm ? gm->CurrentLevel() : 0;
    Analytics::LogLevelCollectRainBowTheFirst(level);
    Analytics::LogLevelCollectRainBowTheSecond(level);
}

void PanicCollectible::Respawn() {
    Collectible::Respawn();
    if (engine::NavMeshAgent* agent = navMeshAgent.get()) {
        agent->setEnabled(true);
        // Puts the agent where the object now stands, which may differ from where it was switched
        // off.
        agent->Warp(transform()->position());
    }
}

void PanicCollectible::Reflect(engine::Reflector& r) {
    Collectible::Reflect(r);
    r.Field("character", character);
    r.Field("changeDestinationTime", changeDestinationTime);
    r.Field("moveBehaviours", moveBehaviours);
}
