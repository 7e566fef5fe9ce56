#pragma once
// TweenManager: owns every tween and sequence and advances them once a frame in
// FramePhase::Tweens. Tweens are kept in slots with a generation, so a stale handle is
// recognised instead of followed. World::Reset kills everything without callbacks.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

class TweenManager {
  public:
    static TweenManager& Get();

    // Makes a tween (playing from the next update) with the given driver and duration.
    Tween Create(std::unique_ptr<detail::Driver> driver, float duration, Object* target);
    Tween CreateSequence();
    detail::Core* Find(uint32_t slot, uint32_t generation);
    detail::Core* At(uint32_t slot) { return slot < slots_.size() ? slots_[slot].get() : nullptr; }
    Tween HandleOf(uint32_t slot);

    // Advances every playing top-level tween by the frame's time.
    void Update();
    // Advances one tween by dt seconds (its delay first).
    void Advance(detail::Core& c, float dt);
    // Moves a started tween to `elapsed` seconds past its delay, calling its callbacks.
    void GotoElapsed(detail::Core& c, double elapsed, bool callbacks);
    void Begin(detail::Core& c);
    void Complete(detail::Core& c);
    void Rewind(detail::Core& c);
    void Kill(detail::Core& c, bool callbacks);
    // Hands a tween over to a sequence, which then drives it.
    bool Adopt(detail::Core& sequence, detail::Core& child);

    // Kills the tweens tied to the target (completing them first when asked). Answers how many.
    int KillTarget(const Object* target, bool complete);
    int KillAll(bool complete);
    int CountActive(const Object* target = nullptr) const;
    // Drops every tween without callbacks.
    void Clear();

  private:
    TweenManager();
    void Render(detail::Core& c, int loopIndex, double local, bool callbacks);
    void RenderSequence(detail::Core& c, double seqTime, bool backwards, bool callbacks);
    void Release(uint32_t slot);
    bool TargetGone(const detail::Core& c) const { return c.hasTarget && !c.target.get(); }

    std::vector<std::unique_ptr<detail::Core>> slots_;  // slot 0 unused: a null handle
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;  // top-level tweens, creation order
    std::vector<uint32_t> dead_;    // killed, released after the update that runs
    bool updating_ = false;
};

}  // namespace engine::tween
