// Characters crowding into one part of the level, then spreading out again, allocate nothing
// once they have all moved: where queries look for colliders keeps room in every cell in use for
// everything that moves. Counted with a replaced global operator new, so this file is its own
// test program.
// First, so that the warning it turns off holds for everything after it.
#include "tests/support/AllocationCounter.h"

#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::Vec3;

class GridAllocations : public PhysicsTest {};

TEST_F(GridAllocations, ACrowdGatheringInOneCellAndSpreadingAgainAllocatesNothing) {
    // A row of ten 4 m cells, each holding a few fixed boxes, as a level's floor and walls do.
    for (int cell = 0; cell < 10; ++cell)
        for (int k = 0; k < 3; ++k)
            Box("Wall " + std::to_string(cell) + "/" + std::to_string(k), {cell * 4.f + 1 + k, 0.5f, 1},
                {0.5f, 1, 0.5f});
    // Forty movers, four to a cell, each stepping into its neighbour once.
    std::vector<engine::Transform*> movers;
    for (int i = 0; i < 40; ++i) {
        engine::BoxCollider* b =
            Box("Mover " + std::to_string(i), {(i % 10) * 4.f + 2, 0.5f, 3}, {0.4f, 1, 0.4f});
        b->gameObject()->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
        movers.push_back(b->transform());
    }
    Step(2);
    for (engine::Transform* t : movers)
        t->setPosition(t->position() + Vec3(4, 0, 0));
    Step(2);

    allocations = 0;
    counting = true;
    // All of them into the third cell, more than any cell has ever held; then out over the row.
    for (engine::Transform* t : movers)
        t->setPosition({10, 0.5f, 3});
    Step(2);
    for (size_t i = 0; i < movers.size(); ++i)
        movers[i]->setPosition({(i % 10) * 4.f + 2, 0.5f, 3});
    Step(2);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);

    // The queries still find them where they are.
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({2, 0.5f, 10}, {0, 0, -1}, hit, 20.f));
    EXPECT_NEAR(hit.point.z, 3.2f, 1e-3f);
}

}  // namespace
