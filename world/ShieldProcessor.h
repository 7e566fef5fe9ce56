#pragma once
// The shield: the character's protection barrier shows and the character is immune until the
// effect time has passed in real time (a pause does not hold it) or the effect is cleared.
#include "engine/tween/Tween.h"
#include "world/CollectibleResourceProcessor.h"

class ShieldProcessor : public CollectibleResourceProcessor {
  public:
    ShieldProcessor(const CollectibleResource& resource, ::Collector* collector);
    ~ShieldProcessor() override;
    void Clear() override;

  private:
    void End();

    // The pending end, a real-time delayed call of the tween library.
    engine::tween::Tween delayedCall;
};
