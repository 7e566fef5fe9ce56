/*
 * Alternates walking and resting, with one timestamp as the state: 0 or more is the time the rest
 * began, -1 means walking. Each Update moves the bot if it may move and then lets it collect, so a
 * bot held in place still collects. Move turns the state into agent speed and reports, then
 * NextPosition may change it: an arrival starts a rest, and a finished rest draws the next point.
 */
#include "characters/PatrolBehaviour.h"

#include "characters/Character.h"
#include "characters/ICollector.h"
#include "characters/RoleData.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace {
constexpr float WalkSpeedFactor = 0.75f;
constexpr float ArrivalDistance = 0.5f;
}  // namespace

PatrolBehaviour::PatrolBehaviour(Character* character, float restTime, bool isRandomRestTime)
    : BaseBehaviour(character), IsRandomRestTime(isRandomRestTime), RestTime(restTime) {
    if (character) navMeshAgent = character->NavMeshAgent();
}

void PatrolBehaviour::OnStart() {
    // Coming back from an attack counts as just arrived: the bot first rests.
    reachDestinationTimeStamp = engine::Time::time();
    engine::NavMeshAgent* agent = navMeshAgent.get();
    if (!agent) return;
    if (RoleData* data = character->DataRole()) agent->setAngularSpeed(data->turningSpeed);
    agent->setUpdateRotation(true);
}

void PatrolBehaviour::Update() {
    if (!character) return;
    if (character->CanMove) Move();
    if (ICollector* collector = character->Collector()) collector->Collect();
}

void PatrolBehaviour::Move() {
    engine::NavMeshAgent* agent = navMeshAgent.get();
    const bool onMesh = agent && agent->isActiveAndEnabled() && agent->isOnNavMesh();
    // Resting is done with speed 0 and not by stopping the agent, so a stop left over from
    // elsewhere is lifted here even during a rest.
    if (onMesh && agent->isStopped()) agent->setIsStopped(false);
    const float now = engine::Time::time();
    bool moving = true;
    // A rest of length 0 still covers the frame it began in, because 0 >= 0 holds; the bot walks
    // once the clock has moved on.
    if (reachDestinationTimeStamp >= 0 && nextRestTime >= now - reachDestinationTimeStamp) moving = false;
    if (agent) {
        agent->setSpeed(moving ? character->Speed() * WalkSpeedFactor : 0.f);
        // Stepping aside for someone while resting goes at the walking pace.
        agent->setGiveWaySpeed(character->Speed() * WalkSpeedFactor);
    }
    BaseBehaviour::Move();
    SetMovingState(moving);
    // Runs last, so a rest or walk begun here shows in the speed and the reports from the next
    // Move on. It needs an agent on the mesh, as it reads the remaining distance.
    if (onMesh) NextPosition();
}

void PatrolBehaviour::NextPosition() {
    engine::NavMeshAgent* agent = navMeshAgent.get();
    if (agent->remainingDistance() > ArrivalDistance) return;
    const float now = engine::Time::time();
    const engine::Vec3 position = character->transform()->position();
    if (reachDestinationTimeStamp < 0) {
        reachDestinationTimeStamp = now;
        // Making its own place the destination ends the walk and leaves the remaining distance
        // near 0, so later calls get past the arrival check and reach the rest check.
        agent->SetDestination(position);
        return;
    }
    if (nextRestTime >= now - reachDestinationTimeStamp) return;
    // Drawn as one rest ends, this is the length of the next one, after the coming walk.
    nextRestTime = IsRandomRestTime ? engine::Random::Range(0.f, RestTime) : RestTime;
    engine::Vec3 point;
    if (!RandomPatrolPoint(position, point)) {
        // No mesh point there: stay put and try again after this new rest.
        reachDestinationTimeStamp = now;
        return;
    }
    agent->SetDestination(point);
    reachDestinationTimeStamp = -1;
}

bool PatrolBehaviour::RandomPatrolPoint(const engine::Vec3& around, engine::Vec3& point) {
    const float d = static_cast<float>(engine::Random::Range(10, 20));
    // Here d is the radius of a disc, so the point can be nearer than d: with d = 10 a draw of
    // (0.3, 0.4) lies 5 m away. The same d limits the search for a mesh point.
    const engine::Vec2 disc = engine::Random::InsideUnitCircle() * d;
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(around + engine::Vec3(disc.x, 0, disc.y), hit, d)) return false;
    point = hit.position;
    return true;
}
