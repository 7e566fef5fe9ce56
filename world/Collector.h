#pragma once
// A character's resource store. Every frame its behaviour calls Collect, which takes the
// nearest pick-up in reach; every granted resource becomes a live effect (a processor) on a
// stack per resource, newest on top. Other systems ask for the total of a kind (speed bonus,
// carried gold, invisibility, detection reduction) and add or remove resources directly.
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "characters/ICollector.h"
#include "engine/base/Math.h"
#include "world/CollectibleResource.h"
#include "world/CollectibleResourceProcessor.h"

class Character;
class Collectible;
namespace engine {
class Collider;
}

class Collector : public ICollector {
  public:
    using Stack = std::vector<std::unique_ptr<CollectibleResourceProcessor>>;

    explicit Collector(::Character* character);
    ~Collector();
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;

    ::Character* Character() const { return character; }
    // The collector of a character (null when it has none).
    static Collector* Of(const ::Character& character);
    // Makes every new character's collector one of these.
    static void InstallFactory();

    // Takes the nearest pick-up in reach, if this character may.
    void Collect() override;
    // The total of a kind over the live effects (0 when none); expired effects are ended and
    // dropped on the way.
    float GetResource(CollectibleType type) override;
    // Adds one effect of the resource; false when its stack is full and keeps its top.
    bool AddResource(const CollectibleResource& resource);
    // Ends every effect of the resource; false when it was never added.
    bool RemoveResource(const CollectibleResource& resource);
    // Ends every effect of the kind.
    bool RemoveResource(CollectibleType type);
    // Ends every effect and forgets every stack.
    void Reset() override;
    bool IsFullStack(const CollectibleResource& resource, const Stack& stack) const;
    bool IsFullStack(const CollectibleResource& resource);
    // The resource's stack, made empty when there is none.
    Stack& GetProcessors(const CollectibleResource& resource);
    // The pick-up whose object is nearest the position among the first ten colliders in reach
    // on the "Collectibles" layer; pick-ups still waiting for their first appearance are not
    // seen.
    Collectible* FindNearestCollectible(const engine::Vec3& position) const;

    // How far beyond the character controller's radius the player and the bots reach.
    static constexpr float PlayerReach = 2.75f;
    static constexpr float BotReach = 1.0f;

  private:
    ::Character* character;
    std::unordered_map<CollectibleResource, Stack, CollectibleResourceHash> collectibles;
    int collectibleLayerMask;
    // One result buffer for every collector: collection runs on the main thread only.
    static std::array<engine::Collider*, 10> collectibleColliders;
};
