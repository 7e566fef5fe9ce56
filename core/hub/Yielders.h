#pragma once
// Shared fixed waits for routines: one wait object per duration, rounded to hundredths of a
// second, so that repeated waits allocate nothing.
//
//   co_await Yielders::Get(0.5f);
#include <unordered_map>

#include "engine/time/Routine.h"

class Yielders {
  public:
    // The shared wait for that many seconds of scaled time. The duration is rounded to 2
    // decimal places (halves to the even neighbour), so 0.1 and 0.104 share one wait and
    // 0.125 gives the one for 0.12.
    static const engine::WaitForSeconds& Get(float seconds);
    // The shared end-of-frame wait.
    static const engine::WaitForEndOfFrame& EndOffFrame() { return endOfFrame; }

    // The rounding Get applies.
    static float Round(float seconds);

  private:
    static std::unordered_map<float, engine::WaitForSeconds>& TimeInterval();
    static inline const engine::WaitForEndOfFrame endOfFrame{};
};
