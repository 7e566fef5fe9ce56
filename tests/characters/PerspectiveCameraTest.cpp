// A character's eye switching its renderers between the first-person and third-person looks:
// what shows, and which layer each piece is on, through the switches the game makes.
#include <gtest/gtest.h>

#include "characters/PerspectiveCamera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "tests/support/WorldTest.h"

namespace {

constexpr int kPlayer = 6, kEnemy = 9, kAlly = 13, kFPS = 15;

class PerspectiveCameraTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Layers::SetName(kPlayer, "Player");
        engine::Layers::SetName(kFPS, "FPS");
        eye = engine::GameObject::Create("Eye")->AddComponent<PerspectiveCamera>();
        body = Piece("Body");
        arm = Piece("Arm");
        eye->thirdPersonRenderers = {body};
        eye->firstPersonRenderers = {arm};
    }
    // A piece on the enemy layer, as the look leaves a body.
    static engine::MeshRenderer* Piece(const char* name) {
        auto* g = engine::GameObject::Create(name);
        g->setLayer(kEnemy);
        return g->AddComponent<engine::MeshRenderer>();
    }
    static int Layer(const engine::Renderer* r) { return r->gameObject()->layer(); }

    PerspectiveCamera* eye = nullptr;
    engine::MeshRenderer* body = nullptr;
    engine::MeshRenderer* arm = nullptr;
};

}  // namespace

// First person hides the body and puts both lists on the weapon camera's layer; back in third
// person every piece returns to the layer the look gave it (what shows enemies through walls
// draws them by it), also when the look changed it meanwhile.
TEST_F(PerspectiveCameraTest, LeavingFirstPersonGivesEachPieceBackTheLayerTheLookGaveIt) {
    eye->SetPerspective(Perspective::FirstPerson);
    EXPECT_FALSE(body->gameObject()->activeSelf());
    EXPECT_TRUE(arm->gameObject()->activeSelf());
    EXPECT_EQ(Layer(body), kFPS);
    EXPECT_EQ(Layer(arm), kFPS);

    // A role change in the middle of play: the look puts the body on the ally layer, and the
    // eye keeps its first-person pieces where they are drawn.
    body->gameObject()->setLayer(kAlly);
    arm->gameObject()->setLayer(kAlly);
    eye->SetFPSLayer(true);
    EXPECT_EQ(Layer(arm), kFPS);

    eye->SetPerspective(Perspective::ThirdPerson);
    EXPECT_TRUE(body->gameObject()->activeSelf());
    EXPECT_EQ(Layer(body), kAlly);
    EXPECT_EQ(Layer(arm), kAlly);
}

// A bot never goes into first person: its third-person switches leave its layers alone. A
// piece that was on the weapon camera's layer before the eye knew it goes to "Player".
TEST_F(PerspectiveCameraTest, ThirdPersonKeepsLayersItDidNotChange) {
    struct Case {
        int before, after;
    };
    for (const Case& c : {Case{kEnemy, kEnemy}, Case{kAlly, kAlly}, Case{kFPS, kPlayer}}) {
        SCOPED_TRACE(c.before);
        body->gameObject()->setLayer(c.before);
        eye->SetPerspective(Perspective::ThirdPerson);
        EXPECT_EQ(Layer(body), c.after);
    }
}
