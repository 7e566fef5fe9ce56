// A steady frame (components updating, routines waiting and resuming, a repeating call, the
// main-thread queue empty) allocates nothing. Counted with a replaced global operator new, so
// this file is its own test program.
// First, so that the warning it turns off holds for everything after it.
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "tests/engine/scene/SceneData.h"

namespace {

struct Mover : engine::Component {
    float speed = 1.f;
    void Update() override { transform()->setPosition(transform()->position() + engine::Vec3(speed, 0, 0)); }
    void LateUpdate() override { speed *= 1.0001f; }
};

engine::Routine Ticker(int& n) {
    for (;;) {
        co_await engine::NextFrame;
        ++n;
        co_await engine::WaitForSeconds{0.05f};
    }
}

class FrameAllocations : public testing_support::SceneDataTest {};

TEST_F(FrameAllocations, ASteadyFrameAllocatesNothing) {
    int ticks = 0, calls = 0;
    for (int i = 0; i < 50; ++i) {
        engine::GameObject* g = engine::GameObject::Create("Mover");
        auto* m = g->AddComponent<Mover>();
        if (i % 5 == 0) m->StartCoroutine(Ticker(ticks));
        if (i == 0) m->InvokeRepeating([&calls] { ++calls; }, 0.f, 0.1f);
    }
    Step(10);  // everything started, queues at their working size
    allocations = 0;
    counting = true;
    Step(60);
    counting = false;
    EXPECT_GT(ticks, 0);
    EXPECT_GT(calls, 0);
    EXPECT_EQ(allocations.load(), 0) << "allocations in 60 steady frames";
}

}  // namespace
