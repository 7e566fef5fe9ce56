/*
 * Checks that physics settings and components read from JSON really govern the simulation. Each
 * test points the content root at a data folder and then loads the settings, in that order; one
 * also builds a small scene, wakes it and steps it. The settings are shared by the whole process,
 * so teardown has to put the defaults back.
 */
#include "PhysicsFixture.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/Content.h"

using namespace engine;

namespace {

class PhysicsContentTest : public PhysicsTest {
  protected:
    void TearDown() override {
        // Resetting the world does not undo loaded settings, so they are loaded again from a
        // folder without content.
        Content::SetRoot(std::filesystem::path(BOTCHASE_TEST_DATA_DIR) / "no-content-here");
        Physics::LoadSettings();  // back to the defaults for the other tests
        PhysicsTest::TearDown();
    }
};

TEST_F(PhysicsContentTest, SettingsAndComponentsLoadFromContent) {
    Content::SetRoot(std::filesystem::path(BOTCHASE_TEST_DATA_DIR) / "content");
    Physics::LoadSettings();
    EXPECT_NEAR(Physics::gravity().y, -20.f, 1e-5f);
    EXPECT_FALSE(Physics::queriesHitTriggers());
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 4));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 9));
    World::Get().Reset();  // reset keeps what content said
    EXPECT_NEAR(Physics::gravity().y, -20.f, 1e-5f);

    // The mesh's triangles are wound so that their normals point up, towards the crate and the
    // player.
    Json nodes = Json::parse(R"([
      {"name": "Level", "components": [ {"type": "MeshCollider",
         "vertices": [[-5, 0, -5], [5, 0, -5], [5, 0, 5], [-5, 0, 5]], "indices": [0, 2, 1, 0, 3, 2]} ]},
      {"name": "Crate", "position": [0, 3, 0], "components": [
         {"type": "BoxCollider", "size": [1, 1, 1]},
         {"type": "Rigidbody", "mass": 2, "freezeRotation": true} ]},
      {"name": "Player", "position": [3, 0.01, 0], "components": [
         {"type": "CharacterController", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0], "stepOffset": 0.35} ]}
    ])");
    ContentLoader loader("test scene");
    std::vector<GameObject*> roots;
    {
        // The nodes are built while the world is suspended; the scope closes before the roots are
        // resumed.
        World::SuspendScope suspend;
        roots = loader.Build(nodes, nullptr);
    }
    // The message is evaluated only on failure, so an empty error list is not indexed.
    ASSERT_TRUE(loader.ok()) << loader.errors()[0];
    for (GameObject* g : roots)
        World::Get().Resume(g);
    auto* rb = roots[1]->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->mass(), 2.f);
    EXPECT_TRUE(rb->freezeRotation());
    auto* cc = roots[2]->GetComponent<CharacterController>();
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->stepOffset(), 0.35f);
    // Falling 2.5 m at 20 m/s² takes 0.5 s, well within 90 frames.
    Step(90);
    EXPECT_NEAR(roots[1]->transform()->position().y, 0.5f, 0.05f);  // landed on the mesh
    cc->Move({0, -0.1f, 0});
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(PhysicsContentTest, BrokenSettingsFileKeepsTheDefaults) {
    Content::SetRoot(std::filesystem::path(BOTCHASE_TEST_DATA_DIR) / "broken");
    Physics::LoadSettings();
    EXPECT_NEAR(Physics::gravity().y, -9.81f, 1e-5f);
    // The other test's content ignores this pair, so a leftover from it would show here.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
}

}  // namespace
