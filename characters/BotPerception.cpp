/*
 * Decides which character a bot notices. FindTarget walks the level's characters and passes each
 * through IsEnemy, a range test and IsObstructed, cheapest checks first, with the ray cast last.
 * The functions keep no state about bots, so each call judges the current positions.
 */
#include "characters/BotPerception.h"

#include "characters/Character.h"
#include "characters/ICollector.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "core/rules/RulesManager.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace BotPerception {

namespace {

ILevel* CurrentLevel() {
    return ILevel::Instance();
}

// The cosine between the bot's forward and v; 1 for a candidate at the bot's own spot.
float FacingCosine(Character* bot, const engine::Vec3& v, float d) {
    // Also keeps the division below from dividing by zero.
    if (d <= 0) return 1;
    return glm::dot(bot->transform()->forward(), v) / d;
}

bool RayBlocked(Character* bot, const engine::Vec3& v, float d, int layerMask) {
    if (d <= 0) return false;
    // The ray starts one unit above the bot's position but runs parallel to v, so it ends one unit
    // above the candidate's position too.
    const engine::Vec3 origin = bot->transform()->position() + engine::Vec3(0, 1, 0);
    return engine::Physics::Raycast(origin, v / d, d, layerMask);
}

}  // namespace

float ReduceDetectRange(Character* target) {
    ICollector* collector = target ? target->Collector() : nullptr;
    return collector ? collector->GetResource(CollectibleType::ReduceDetectRange) : 0.f;
}

// Without a level or rules there are no allies: any other living character that can die counts as
// an enemy.
bool IsEnemy(Character* bot, Character* candidate) {
    if (!candidate || candidate == bot || !candidate->IsAlive() || !candidate->CanDie) return false;
    ILevel* level = CurrentLevel();
    RulesManager* rules = level ? level->GetRulesManager() : nullptr;
    return !(rules && rules->IsAlly(candidate, bot));
}

bool IsObstructed(Character* bot, Character* candidate, int layerMask) {
    const engine::Vec3 v = candidate->transform()->position() - bot->transform()->position();
    const float d = glm::length(v);
    // Being behind the bot hides a candidate only beyond the close distance; nearer than that,
    // only the ray decides.
    if (FacingCosine(bot, v, d) < BehindCosine && d > CloseFraction * bot->HearingRadius()) return true;
    return RayBlocked(bot, v, d, layerMask);
}

// Stricter than IsObstructed about a target behind the bot, which is lost at any distance, but
// doors do not block here.
bool IsObstructedForChase(Character* bot, Character* target) {
    const engine::Vec3 v = target->transform()->position() - bot->transform()->position();
    const float d = glm::length(v);
    if (FacingCosine(bot, v, d) < BehindCosine) return true;
    return RayBlocked(bot, v, d, WallMask());
}

Character* FindTarget(Character* bot, bool withReduction) {
    ILevel* level = CurrentLevel();
    if (!level || !bot) return nullptr;
    const engine::Vec3 position = bot->transform()->position();
    const float h = bot->HearingRadius();
    const int mask = WallAndDoorMask();
    for (const auto& ref : level->Characters()) {
        Character* candidate = ref.get();
        if (!IsEnemy(bot, candidate)) continue;
        const float r = withReduction ? ReduceDetectRange(candidate) : 0.f;
        const engine::Vec3 v = candidate->transform()->position() - position;
        // Compares squares, so the reduction is not a plain subtraction: h = 10 and r = 6 leave
        // 100 - 36 = 64, a reach of 8. With r above h the limit is negative and nobody is found.
        if (glm::dot(v, v) > h * h - r * r) continue;
        // The first match in the level's order wins, not the nearest one.
        if (!IsObstructed(bot, candidate, mask)) return candidate;
    }
    return nullptr;
}

int WallAndDoorMask() {
    static const engine::NamedLayerMask mask{"Wall", "Door"};
    return mask;
}

int WallMask() {
    static const engine::NamedLayerMask mask{"Wall"};
    return mask;
}

// Spreads work over frames: phase 2 of every 5 is true on frames 2, 7 and 12. The phase must lie
// in 0 to every - 1, and every must not be zero.
bool OnGatedFrame(int phase, int every) {
    return engine::Time::frameCount() % every == phase;
}

}  // namespace BotPerception
