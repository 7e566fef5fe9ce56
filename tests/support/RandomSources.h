#pragma once
// Random sources a test puts in place of the engine's generator (engine::Random::SetSource),
// so that draws come out as the test needs them.
#include <cstdint>
#include <deque>

#include "engine/base/Random.h"

namespace testsupport {

// Answers the queued numbers in turn, then 0.
class QueueSource final : public engine::RandomSource {
  public:
    uint32_t NextU32() override {
        if (values.empty()) return 0;
        uint32_t v = values.front();
        values.pop_front();
        return v;
    }
    void Seed(uint64_t) override {}
    std::deque<uint32_t> values;
};

// Draws 0, 1, 2, ... so Random::Range(min, max) gives min, min+1, ... in turn.
class CountingSource final : public engine::RandomSource {
  public:
    uint32_t NextU32() override { return next_++; }
    void Seed(uint64_t seed) override { next_ = static_cast<uint32_t>(seed); }

  private:
    uint32_t next_ = 0;
};

}  // namespace testsupport
