/*
 * Decides when a bot starts and ends a chase, a gun attack or a ranged attack, one condition check
 * at a time. An entering transition writes the target into its end behaviour just before it
 * returns true, and the matching over transition reads the target back from the behaviour it
 * leaves. OnCombat only stores the attacker and raises a flag; a later check consumes both, so a
 * fight report never switches a behaviour by itself.
 */
#include "characters/BotTransitions.h"

#include "characters/BotPerception.h"
#include "characters/Character.h"
#include "characters/ChaseBehaviour.h"
#include "characters/GunAttackBehaviour.h"
#include "characters/ZombieRangeAttackBehaviour.h"
#include "core/hub/EventBroker.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "core/rules/RulesManager.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/RaycastWeapon.h"
#include "weapons/WeaponData.h"

namespace {

// At 60 frames a second, chasers and ranged monsters look 20 times a second and gunners 6 times.
constexpr int SearchEvery = 3;
constexpr int GunSearchEvery = 10;

// False without a level or its rules; the chase listener then drops every report, since no victim
// counts as an ally.
bool IsAlly(Character* a, Character* b) {
    ILevel* level = ILevel::Instance();
    RulesManager* rules = level ? level->GetRulesManager() : nullptr;
    return rules && rules->IsAlly(a, b);
}

// The attacker of a fight that did not hit the bot itself counts only when close to it.
bool AttackerIsNear(Character* bot, Character* attacker) {
    // Without a game the range is 0 and no distance is below it, so only fights that hit the bot
    // itself count.
    IGame* gm = IGame::Instance();
    const float range = gm ? gm->AIDetectToChaseRange() : 0.f;
    return glm::length(attacker->transform()->position() - bot->transform()->position()) < range;
}

// Called for targets found by a search; one taken from a fight report is set without this event.
void AnnounceIfPlayer(Character* target) {
    if (!target || !target->IsPlayer()) return;
    if (EventBroker* broker = EventBroker::Instance()) broker->EmitPlayerBeingTargetEvent();
}

// Compared with a squared range, which spares the square root: an offset of (6, 0, 8) gives 100,
// exactly at a range of 10 and so not beyond it.
float Squared(const engine::Vec3& v) {
    return glm::dot(v, v);
}

}  // namespace

// ---- chase ----

ChaseTransition::ChaseTransition(CharacterBehaviour* start, ChaseBehaviour* end)
    : Transition(start, end), chase(end), updateFrame(engine::Random::Range(0, SearchEvery)) {
    // The lambda holds a bare this, so the listener must stay tied to the token. Without a broker
    // the transition works by search alone.
    if (EventBroker* broker = EventBroker::Instance())
        broker->OnCombat.AddObjectListener(
            alive, [this](ICharacter* attacker, ICharacter* victim) { OnCombat(attacker, victim); });
}

void ChaseTransition::OnCombat(ICharacter* attackerI, ICharacter* victimI) {
    auto* attacker = dynamic_cast<Character*>(attackerI);
    auto* victim = dynamic_cast<Character*>(victimI);
    if (!character || !attacker || !victim || attacker == character) return;
    // The victim must be on the bot's side and the attacker not, so a fight among its enemies or a
    // blow from a friend starts nothing. This also applies when the bot itself was hit.
    if (!IsAlly(victim, character) || IsAlly(attacker, character)) return;
    if (victim != character && !AttackerIsNear(character, attacker)) return;
    // A newer report replaces one not yet consumed, so the latest attacker wins.
    triggerTarget = attacker;
    isTriggerByEvent = true;
}

// A pending report waits for the gated frame and then goes before the search, so the bot turns on
// the attacker even if it neither hears nor sees it.
bool ChaseTransition::IsConditionFullfilled() {
    if (!BotPerception::OnGatedFrame(updateFrame, SearchEvery)) return false;
    if (isTriggerByEvent) {
        // Cleared before the attacker is looked up, so a stale report costs one check and the next
        // gated frame searches normally.
        isTriggerByEvent = false;
        // An attacker gone since the report starts nothing.
        Character* attacker = triggerTarget.get();
        if (!attacker) return false;
        chase->SetTarget(attacker);
        chase->StartTime = engine::Time::time();
        return true;
    }
    Character* target = BotPerception::FindTarget(character, true);
    if (!target) return false;
    AnnounceIfPlayer(target);
    chase->SetTarget(target);
    chase->StartTime = engine::Time::time();
    return true;
}

// Each of the two give-up limits is drawn separately, between 0.6 and 1 s, and drawn again
// whenever it is reached.
ChaseOverTransition::ChaseOverTransition(ChaseBehaviour* start, CharacterBehaviour* end)
    : Transition(start, end),
      chaser(start),
      updateFrame(engine::Random::Range(0, SearchEvery)),
      obstructCheckOver(engine::Random::Range(0.6f, 1.f)),
      outOfRangeCheckOver(engine::Random::Range(0.6f, 1.f)) {}

bool ChaseOverTransition::IsConditionFullfilled() {
    Character* target = chaser->Target();
    // Tested ahead of the frame gate, so a dead or vanished target ends the chase at the first
    // check.
    if (!target || !target->IsAlive()) return true;
    if (!BotPerception::OnGatedFrame(updateFrame, SearchEvery)) return false;
    const float dt = engine::Time::deltaTime();
    // An obstructed target whose limit is not yet reached falls through to the distance test, so
    // both clocks can advance in the same check.
    if (BotPerception::IsObstructedForChase(character, target)) {
        timeObstruct += dt;
        if (timeObstruct >= obstructCheckOver) {
            obstructCheckOver = engine::Random::Range(0.6f, 1.f);
            timeObstruct = 0;
            return true;
        }
    }
    const float d = glm::length(target->transform()->position() - character->transform()->position());
    // With a hearing radius of 20 and a reduction of 5, a target 16 away is out of range while one
    // at 15 is still held.
    if (d <= character->HearingRadius() - BotPerception::ReduceDetectRange(target)) return false;
    timeOutOfRange += dt;
    if (timeOutOfRange >= outOfRangeCheckOver) {
        timeOutOfRange = 0;
        outOfRangeCheckOver = engine::Random::Range(0.6f, 1.f);
        return true;
    }
    return false;
}

// ---- gun attack ----

GunAttackTransition::GunAttackTransition(CharacterBehaviour* start, GunAttackBehaviour* end)
    : Transition(start, end), attack(end), updateFrame(engine::Random::Range(0, GunSearchEvery)) {}

// Gunners have no fight listener, so this search is their only way into the attack.
bool GunAttackTransition::IsConditionFullfilled() {
    if (!BotPerception::OnGatedFrame(updateFrame, GunSearchEvery)) return false;
    Character* target = BotPerception::FindTarget(character, true);
    if (!target) return false;
    AnnounceIfPlayer(target);
    attack->SetTarget(target->transform());
    return true;
}

// The first attack time is 2.5 to 3.5 s; after it runs out, later ones are 2 to 2.5 s.
GunAttackOverTransition::GunAttackOverTransition(GunAttackBehaviour* start, CharacterBehaviour* end)
    : Transition(start, end), attack(start), time(engine::Random::Range(2.5f, 3.5f)) {}

bool GunAttackOverTransition::IsConditionFullfilled() {
    ::CharacterWeaponManager* weapons = character->CharacterWeaponManager();
    // The cast gives null both for no weapon and for one that is not a RaycastWeapon.
    auto* gun = dynamic_cast<RaycastWeapon*>(weapons ? weapons->Weapon() : nullptr);
    // Without a gun or a target there is nothing to attack with or at.
    if (!gun || gun->CurrentBulletCount <= 0) return true;
    engine::Transform* target = attack->Target();
    if (!target) return true;
    // A gun without data has range 0, so the attack ends unless both stand at the same point.
    const float range = gun->GunData ? gun->GunData->range : 0.f;
    if (Squared(target->position() - character->transform()->position()) > range * range) return true;
    time -= engine::Time::deltaTime();
    if (time <= 0) {
        // Refilled on expiry, or the next attack would begin with a spent clock and end at its
        // first check.
        time = engine::Random::Range(2.f, 2.5f);
        return true;
    }
    return false;
}

// ---- ranged attack ----

ZombieRangeAttackTransition::ZombieRangeAttackTransition(CharacterBehaviour* start,
                                                         ZombieRangeAttackBehaviour* end)
    : Transition(start, end), attack(end), updateFrame(engine::Random::Range(0, SearchEvery)) {
    if (EventBroker* broker = EventBroker::Instance())
        broker->OnCombat.AddObjectListener(
            alive, [this](ICharacter* attacker, ICharacter* victim) { OnCombat(attacker, victim); });
}

void ZombieRangeAttackTransition::OnCombat(ICharacter* attackerI, ICharacter* victimI) {
    auto* attacker = dynamic_cast<Character*>(attackerI);
    auto* victim = dynamic_cast<Character*>(victimI);
    // The victim's role decides here, not the rules' alliance as in the chase listener.
    if (!character || !attacker || !victim || victim->GetRole() != Role::NextBot) return;
    // The monster never aims at itself, even when it is the one that struck.
    if (attacker == character) return;
    if (victim != character && !AttackerIsNear(character, attacker)) return;
    triggerTarget = attacker;
    isTriggerByEvent = true;
}

bool ZombieRangeAttackTransition::IsConditionFullfilled() {
    // Handled ahead of the frame gate, so a reported attacker is taken up at the very next check,
    // whatever the frame.
    if (isTriggerByEvent) {
        isTriggerByEvent = false;
        if (Character* attacker = triggerTarget.get()) {
            attack->SetTarget(attacker->transform());
            return true;
        }
        return false;
    }
    if (!BotPerception::OnGatedFrame(updateFrame, SearchEvery)) return false;
    // The target's detection reduction is ignored here, and the over transition likewise measures
    // against the full hearing radius.
    Character* target = BotPerception::FindTarget(character, false);
    if (!target) return false;
    attack->SetTarget(target->transform());
    AnnounceIfPlayer(target);
    return true;
}

ZombieRangeAttackOverTransition::ZombieRangeAttackOverTransition(ZombieRangeAttackBehaviour* start,
                                                                 CharacterBehaviour* end)
    : Transition(start, end), attack(start), time(engine::Random::Range(1.f, 1.5f)) {}

bool ZombieRangeAttackOverTransition::IsConditionFullfilled() {
    engine::Transform* target = attack->Target();
    // The behaviour keeps only a transform, so the character is looked up on its object; a target
    // without one ends the attack.
    Character* targetCharacter = target ? target->gameObject()->GetComponent<Character>() : nullptr;
    if (!targetCharacter || !targetCharacter->IsAlive()) return true;
    const float h = character->HearingRadius();
    if (Squared(target->position() - character->transform()->position()) > h * h) return true;
    time -= engine::Time::deltaTime();
    if (time <= 0) {
        // Later attacks last 0.75 to 1.5 s, while the first is drawn from 1 to 1.5 s.
        time = engine::Random::Range(0.75f, 1.5f);
        return true;
    }
    return false;
}
