/*
 * Gives a character its stealth box for as long as the effect lasts, and switches hiding on and
 * off with the character's movement. The constructor equips the box and hooks the events; the
 * still and moving events then drive EnterStealthMode and DisableStealthMode, which keep the box,
 * the immunity and the detection reduction in step. Expiry, death, level end and Clear run through
 * UnequipStealth, which can be called repeatedly because it empties the handles it releases. A
 * renewal or revival goes through the collector when there is one, so that all stealth is removed
 * at once.
 */
#include "world/StealthResourseProcessor.h"

#include "characters/Character.h"
#include "characters/CharacterFSM.h"
#include "core/data/LevelResult.h"
#include "core/data/Role.h"
#include "core/hub/IGame.h"
#include "engine/scene/GameObject.h"
#include "world/Collector.h"
#include "world/StealthBox.h"

StealthResourseProcessor::StealthResourseProcessor(const CollectibleResource& resource,
                                                   ::Collector* collector)
    : CollectibleResourceProcessor(resource, collector) {
    ::Character* character = Owner();
    // Another stealth effect is live: this one stays inert.
    if (!collector || !character || collector->GetResource(CollectibleType::Stealth) > 0) {
        // Returning here leaves the box, the listener ids and routineOwner empty, so
        // UnequipStealth in the destructor finds no box, routine or listener to release.
        inert = true;
        return;
    }
    isInStealthMode = false;
    availableUseTime = resource.amount;
    invisibleResource =
        CollectibleResource(CollectibleType::ReduceDetectRange, HiddenDetectReduction, resource.amount, 1);
    stealthBox = StealthBox::Equip(character);
    SubscribeMoves();
    roleChangedListener = Character::OnRoleChanged.AddListener(
        character, [this](::Character* c, Role role) { CharacterOnRoleChanged(c, role); });
    dieListener = Character::OnDie.AddListener(
        character, [this](::Character* victim, ::Character* killer) { OnCollectorDie(victim, killer); });
    renewListener = character->OnRenew.AddListener(character, [this] { OnRenew(); });
    reviveListener = character->OnRevive.AddListener(character, [this] { OnRenew(); });
    // Without a game manager there is neither a level-end listener nor an expiry watcher, and
    // routineOwner stays empty.
    if (IGame* gm = IGame::Instance()) {
        routineOwner = gm->Host();
        levelEndListener =
            gm->LevelEnded().AddListener(gm->Host(), [this](LevelResult result) { OnLevelEnd(result); });
        processingCoroutine = gm->Host()->StartCoroutine(Cooldown());
    }
}

StealthResourseProcessor::~StealthResourseProcessor() {
    UnequipStealth();
    // Leaving the stack ends the renewal and revival listeners too.
    if (::Character* character = Owner()) {
        character->OnRenew.RemoveListener(renewListener);
        character->OnRevive.RemoveListener(reviveListener);
    }
}

void StealthResourseProcessor::SubscribeMoves() {
    ::Character* character = Owner();
    ::CharacterFSM* fsm = character ? character->CharacterFSM() : nullptr;
    subscribedFsm = fsm;
    if (!fsm) return;
    standingStillListener = fsm->OnStandingStill.AddListener([this](::Character* c) { EnterStealthMode(c); });
    movingListener = fsm->OnMoving.AddListener([this](::Character* c) { DisableStealthMode(c); });
}

void StealthResourseProcessor::UnsubscribeMoves() {
    ::Character* character = Owner();
    // Only the character's current machine: one replaced by a role change is gone with its
    // listeners.
    if (character && subscribedFsm && character->CharacterFSM() == subscribedFsm) {
        subscribedFsm->OnStandingStill.RemoveListener(standingStillListener);
        subscribedFsm->OnMoving.RemoveListener(movingListener);
    }
    // The raw pointer is dropped in both cases, so a later call cannot follow it to a machine that
    // no longer exists.
    subscribedFsm = nullptr;
    standingStillListener = {};
    movingListener = {};
}

::StealthBox* StealthResourseProcessor::StealthBox() {
    ::StealthBox* box = stealthBox.get();
    // A pooled box can be despawned while it is still referenced, so an inactive one counts as
    // lost and another is equipped. Without an owner the held reference is returned as it is.
    if (!box || !box->isActiveAndEnabled()) {
        if (::Character* character = Owner()) stealthBox = ::StealthBox::Equip(character);
    }
    return stealthBox.get();
}

void StealthResourseProcessor::EnterStealthMode(::Character* character) {
    // The still event may arrive after the effect has run out but before Cooldown has taken it
    // down, so availability is checked on each call.
    if (!IsAvailable() || inert) return;
    HoldImmunity(true);
    isInStealthMode = true;
    if (::StealthBox* box = StealthBox()) box->EnterStealthMode();
    // Renewed on every still frame: the live reduction gives way to a fresh one.
    if (::Collector* collector = character ? ::Collector::Of(*character) : nullptr)
        collector->AddResource(invisibleResource);
}

void StealthResourseProcessor::DisableStealthMode(::Character* character) {
    HoldImmunity(false);
    isInStealthMode = false;
    // Takes the held box directly, not through StealthBox(), which could equip a new box just to
    // open it.
    if (::StealthBox* box = stealthBox.get()) box->DisableStealthMode();
    if (::Collector* collector = character ? ::Collector::Of(*character) : nullptr)
        collector->RemoveResource(invisibleResource);
}

void StealthResourseProcessor::CharacterOnRoleChanged(::Character* character, Role) {
    // The role event belongs to the Character class, not to one character, so a change of somebody
    // else is dropped here.
    if (character != Owner()) return;
    // The role change gave the character a new machine; the old one went with its listeners.
    subscribedFsm = nullptr;
    SubscribeMoves();
}

void StealthResourseProcessor::OnCollectorDie(::Character* character, ::Character*) {
    if (character != Owner()) return;
    UnequipStealth();
}

void StealthResourseProcessor::OnLevelEnd(LevelResult) {
    UnequipStealth();
}

void StealthResourseProcessor::OnRenew() {
    ::Character* character = Owner();
    // Clears this and every other stealth processor of the character (this one is destroyed
    // after its Clear: nothing may touch it once the call returns).
    if (::Collector* collector = character ? ::Collector::Of(*character) : nullptr) {
        collector->RemoveResource(CollectibleType::Stealth);
        return;
    }
    UnequipStealth();
}

void StealthResourseProcessor::UnequipStealth() {
    if (!stealthBox) {
        // Already off (or the box was lost with its scene): the listeners go all the same.
        stealthBox = nullptr;
    } else {
        // Stealth mode has to end before the reference is let go: DisableStealthMode still needs
        // stealthBox to open the box, and it also takes the detection reduction off the owner.
        DisableStealthMode(Owner());
        if (::StealthBox* box = stealthBox.get()) box->Despawn();
        stealthBox = nullptr;
    }
    // Repeated for the path without a box, where DisableStealthMode did not run.
    HoldImmunity(false);
    if (engine::Component* host = routineOwner.get(); host && processingCoroutine)
        host->StopCoroutine(processingCoroutine);
    processingCoroutine = {};
    UnsubscribeMoves();
    ::Character* character = Owner();
    if (roleChangedListener) Character::OnRoleChanged.RemoveListener(roleChangedListener);
    if (dieListener) Character::OnDie.RemoveListener(dieListener);
    roleChangedListener = {};
    dieListener = {};
    // routineOwner is set only when the constructor found a game manager, so it also tells whether
    // a level-end listener can exist.
    if (IGame* gm = routineOwner ? IGame::Instance() : nullptr; gm && levelEndListener)
        gm->LevelEnded().RemoveListener(levelEndListener);
    levelEndListener = {};
    (void)character;
}

engine::Routine StealthResourseProcessor::Cooldown() {
    co_await engine::WaitUntil{[this] { return !IsAvailable(); }};
    // Emptied first, so that UnequipStealth does not stop the very coroutine it is being called
    // from.
    processingCoroutine = {};
    UnequipStealth();
}

void StealthResourseProcessor::Clear() {
    UnequipStealth();
}
