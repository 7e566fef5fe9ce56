/*
 * Turns pick-ups in reach into live effects and answers how much of a kind a character holds.
 * Collect finds the nearest candidate, offers its resources to AddResource and marks the pick-up
 * collected if something was taken. Effects live in a map from resource to stack; expired ones are
 * dropped lazily, by GetResource or when AddResource meets one on top of a full stack. Starting or
 * ending an effect can re-enter this store, so processors are detached before Clear is called on
 * them.
 */
#include "world/Collector.h"

#include "characters/Character.h"
#include "core/hub/IGame.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "world/Collectible.h"
#include "world/CollectibleParameter.h"

std::array<engine::Collider*, 10> Collector::collectibleColliders{};

Collector::Collector(::Character* character)
    : character(character), collectibleLayerMask(engine::Layers::GetMask({"Collectibles"})) {}

Collector::~Collector() = default;

Collector* Collector::Of(const ::Character& character) {
    // The cast is unchecked: a character's collector must come from the factory installed below.
    return static_cast<Collector*>(character.Collector());
}

void Collector::InstallFactory() {
    ICollector::SetFactory([](::Character* character) { return std::make_unique<Collector>(character); });
}

void Collector::Collect() {
    IGame* gm = IGame::Instance();
    if (!gm || !gm->ActiveLevel() || !character) return;
    Collectible* nearest = FindNearestCollectible(character->transform()->position());
    if (!nearest) return;
    CollectibleParameter* parameter = nearest->Parameters();
    if (parameter && parameter->IsOnlyPlayer() && !character->IsPlayer()) return;
    // A pick-up is used up when it grants nothing, or when at least one of its resources was
    // taken; refused by every full stack it stays for a later try.
    bool anyAdded = !parameter || parameter->Resources().empty();
    // Every resource is offered: AddResource stands left of the ||, so an earlier success does not
    // skip the later ones.
    if (parameter)
        for (const CollectibleResource& resource : parameter->Resources())
            anyAdded = AddResource(resource) || anyAdded;
    if (anyAdded) nearest->GetCollected(this);
}

Collectible* Collector::FindNearestCollectible(const engine::Vec3& position) const {
    float radius = character && character->IsPlayer() ? PlayerReach : BotReach;
    // With a controller radius of 0.5 a player reaches 3.25 and a bot 1.5.
    if (character)
        if (auto* controller = character->GetComponent<engine::CharacterController>())
            radius += controller->radius();
    int count =
        engine::Physics::OverlapSphereNonAlloc(position, radius, collectibleColliders, collectibleLayerMask);
    Collectible* best = nullptr;
    float bestDistance = 0;
    for (int i = 0; i < count; ++i) {
        engine::Collider* hit = collectibleColliders[i];
        if (!hit) continue;
        Collectible* collectible = hit->GetComponent<Collectible>();
        if (!collectible || collectible->IsWaitingToSpawn() || !collectible->IsCollectable()) continue;
        engine::Vec3 d = hit->transform()->position() - position;
        // Squared distance gives the same order without a square root; on a tie the earlier hit
        // stays.
        float distance = glm::dot(d, d);
        if (!best || distance < bestDistance) {
            best = collectible;
            bestDistance = distance;
        }
    }
    // The buffer is static and outlives this call, so it is wiped to keep no pointers to colliders
    // that may be destroyed later.
    collectibleColliders.fill(nullptr);
    return best;
}

Collector::Stack& Collector::GetProcessors(const CollectibleResource& resource) {
    return collectibles[resource];
}

bool Collector::IsFullStack(const CollectibleResource& resource, const Stack& stack) const {
    return resource.maxStack > 0 && static_cast<int>(stack.size()) >= resource.maxStack;
}

bool Collector::IsFullStack(const CollectibleResource& resource) {
    return IsFullStack(resource, GetProcessors(resource));
}

bool Collector::AddResource(const CollectibleResource& resource) {
    Stack& stack = GetProcessors(resource);
    if (IsFullStack(resource, stack)) {
        // Full implies a limit above 0, so the stack has a top.
        CollectibleResourceProcessor* top = stack.back().get();
        if (!top->IsAvailable()) {
            // The expired top goes; this call adds nothing, the next one can.
            stack.pop_back();
            return false;
        }
        const CollectibleResource& held = top->Resource();
        // Compares end times, so the effect that lasts longer wins. A top taken at 10 for 8
        // seconds ends at 18: a 5-second one offered at 12 would end at 17 and is refused, while
        // at 14 it would end at 19 and replaces the top.
        if (top->TimeCollected() + held.effectiveTime > resource.effectiveTime + engine::Time::time())
            return false;
        // A permanent top is never replaced; its negative duration looks like an early end to the
        // test above, so it needs its own check.
        if (held.effectiveTime < 0) return false;
        std::unique_ptr<CollectibleResourceProcessor> replaced = std::move(stack.back());
        stack.pop_back();
        replaced->Clear();
    }
    // Clear may have added to this stack, so the limit is checked again.
    if (IsFullStack(resource, stack)) return false;
    // The processor may add to this store while it starts (the stealth box does): take the
    // stack again after constructing it.
    auto processor = CollectibleResourceProcessorFactory::GetProcessor(resource, this);
    GetProcessors(resource).push_back(std::move(processor));
    return true;
}

float Collector::GetResource(CollectibleType type) {
    float total = 0;
    // Ended after the walk: an effect's end may add to or take from this store.
    std::vector<std::unique_ptr<CollectibleResourceProcessor>> expired;
    for (auto& [resource, stack] : collectibles) {
        if (resource.collectibleType != type || stack.empty()) continue;
        // Expired effects go wherever they are in the stack, so they never count.
        for (size_t i = stack.size(); i-- > 0;) {
            if (stack[i]->GetResource()) continue;
            expired.push_back(std::move(stack[i]));
            // The walk runs from the end, so erasing here does not shift the indices still to
            // visit.
            stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // The amount is part of the key, so each effect in a stack contributes the same: two live
        // ones of 1.5 add 3.
        total += resource.amount * static_cast<float>(stack.size());
    }
    for (auto& processor : expired)
        processor->Clear();
    return total;
}

bool Collector::RemoveResource(const CollectibleResource& resource) {
    auto it = collectibles.find(resource);
    if (it == collectibles.end()) return false;
    // Moved out first, so an effect that reaches back into the store while ending finds this stack
    // empty and cannot disturb the loop.
    Stack taken = std::move(it->second);
    it->second.clear();
    for (size_t i = taken.size(); i-- > 0;)
        taken[i]->Clear();
    return true;
}

bool Collector::RemoveResource(CollectibleType type) {
    // Keys are copied first because a Clear that adds a resource could rehash the map under a
    // running iteration.
    std::vector<CollectibleResource> keys;
    for (auto& [resource, stack] : collectibles)
        if (resource.collectibleType == type) keys.push_back(resource);
    for (const CollectibleResource& resource : keys)
        RemoveResource(resource);
    return true;
}

void Collector::Reset() {
    std::vector<CollectibleResource> keys;
    for (auto& [resource, stack] : collectibles)
        keys.push_back(resource);
    for (const CollectibleResource& resource : keys)
        RemoveResource(resource);
    // RemoveResource leaves emptied stacks under their keys; this drops the keys too.
    collectibles.clear();
}
