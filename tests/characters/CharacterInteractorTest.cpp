// The player's look ray: it opens a door within three metres every frame, hides a sign looked
// at three seconds later and pushes a loose body.
#include <gtest/gtest.h>

#include "characters/CharacterInteractor.h"
#include "tests/characters/PlayerMovementWorld.h"

namespace {

using engine::Vec3;
using movetest::TestDoor;

class CharacterInteractorTest : public movetest::PlayerMovementWorld {};

TEST_F(CharacterInteractorTest, TheLookRayOpensADoorWithinThreeMetresEveryFrame) {
    Ground({0, 0, 0}, 50);
    Character* player = Player();
    player->gameObject()->AddComponent<CharacterInteractor>();
    // Doors straight ahead of the eyes; their near face at 2.9 m and at 3.01 m.
    auto door = [&](float nearFace, float x) {
        auto* g = engine::GameObject::Create("Door");
        g->setLayer(8);
        g->transform()->setPosition({x, 1.6f, nearFace + 0.05f});
        g->AddComponent<engine::BoxCollider>()->setSize({1, 2, 0.1f});
        return g->AddComponent<TestDoor>();
    };
    TestDoor* near = door(2.9f, 0);
    StepSeconds(0.5);
    EXPECT_EQ(near->opened, 30);
    near->gameObject()->SetActive(false);
    TestDoor* far = door(3.01f, 0);
    StepSeconds(0.5);
    EXPECT_EQ(far->opened, 0);

    // Only the player looks; a door on another layer is not seen.
    far->gameObject()->SetActive(false);
    TestDoor* wall = door(2.0f, 0);
    wall->gameObject()->setLayer(0);
    Character* bot = Fighter(Role::Human, false, {0, 0.05f, -1});
    bot->gameObject()->AddComponent<CharacterInteractor>();
    StepSeconds(0.5);
    EXPECT_EQ(wall->opened, 0);
}

TEST_F(CharacterInteractorTest, TheLookRayHidesALookedAtSignThreeSecondsLaterAndPushesALooseBody) {
    Ground({0, 0, 0}, 50);
    Character* player = Player();
    player->gameObject()->AddComponent<CharacterInteractor>();
    auto* sign = engine::GameObject::Create("Sign");
    sign->setLayer(16);
    sign->setTag("Tuts");
    sign->transform()->setPosition({0, 1.6f, 2});
    sign->AddComponent<engine::BoxCollider>()->setSize({1, 1, 0.1f});
    engine::Time::setTimeScale(0.5f);  // the sign counts real time
    StepSeconds(2.9);
    EXPECT_TRUE(sign->activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(sign->activeSelf());
    engine::Time::setTimeScale(1);

    auto* crate = engine::GameObject::Create("Crate");
    crate->setLayer(8);
    crate->transform()->setPosition({0, 1.6f, 2});
    crate->AddComponent<engine::BoxCollider>()->setSize({0.5f, 0.5f, 0.5f});
    auto* body = crate->AddComponent<engine::Rigidbody>();
    body->setUseGravity(false);
    StepSeconds(0.3);
    EXPECT_GT(body->velocity().z, 0.05f) << "pushed away from the player";
}

}  // namespace
