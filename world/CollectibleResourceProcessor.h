#pragma once
// The live effect of one granted resource on one character. The base keeps the resource and
// the game time it was granted: it is available while its duration lasts (always, for a
// permanent one). Subclasses start their effect when constructed and end it early in Clear;
// the timed effects of invisibility, the shield and the stealth box derive from it.
#include <memory>
#include <optional>

#include "engine/scene/Object.h"
#include "world/CollectibleResource.h"

class Character;
class Collector;

class CollectibleResourceProcessor {
  public:
    CollectibleResourceProcessor(const CollectibleResource& resource, ::Collector* collector);
    // Lets go of an immunity claim still held.
    virtual ~CollectibleResourceProcessor();
    CollectibleResourceProcessor(const CollectibleResourceProcessor&) = delete;
    CollectibleResourceProcessor& operator=(const CollectibleResourceProcessor&) = delete;

    ::Collector* Collector() const { return collector; }
    const CollectibleResource& Resource() const { return resource; }
    float TimeCollected() const { return timeCollected; }

    // The resource while available, else none.
    virtual std::optional<CollectibleResource> GetResource() const;
    virtual bool IsAvailable() const;
    // Ends the effect early; nothing in the base.
    virtual void Clear() {}

  protected:
    // The collector's character while it exists; null once it is gone.
    ::Character* Owner() const { return owner.get(); }
    // An effect that keeps its character immune holds one claim on the character's CanDie while
    // it does; each call is a no-op when the claim is already in that state or the character is
    // gone.
    void HoldImmunity(bool hold);
    bool HoldsImmunity() const { return holdsImmunity; }

    ::Collector* collector;
    CollectibleResource resource;
    float timeCollected;

  private:
    engine::Ref<::Character> owner;
    bool holdsImmunity = false;
};

// Gold, keys and letters: taken by the player, gold goes to the profile at once (rounded to
// the nearest whole number, halves to the even neighbour). Keys and letters only mark the
// pick-up; their events are raised by the pick-up itself.
class PlayerResourceProcessor : public CollectibleResourceProcessor {
  public:
    PlayerResourceProcessor(const CollectibleResource& resource, ::Collector* collector);
};

class CollectibleResourceProcessorFactory {
  public:
    // The processor for the resource's kind; constructing it starts its effect.
    static std::unique_ptr<CollectibleResourceProcessor> GetProcessor(const CollectibleResource& resource,
                                                                      ::Collector* collector);
};
