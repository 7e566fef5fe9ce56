/*
 * Checks that an animator built from scene JSON loads its controller from the test content, and
 * that a state behaviour gets its own fields from that controller. The behaviour type is
 * registered before the build, since it is looked up by name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "tests/support/WorldTest.h"

using namespace engine;

namespace {

// Sets an int parameter when its state is entered; its fields come from the controller.
class PickValue : public StateMachineBehaviour {
  public:
    std::string parameter;
    int value = 0;
    // Uses both fields, so they have to be loaded before the state is entered.
    void OnStateEnter(Animator& a, const AnimatorStateInfo&) override { a.SetInteger(parameter, value); }
    void Reflect(Reflector& r) override {
        r.Field("parameter", parameter);
        r.Field("value", value);
    }
};

class AnimatorContentTest : public testsupport::WorldTest {};

TEST_F(AnimatorContentTest, ControllerAndBehaviourFieldsLoadFromContent) {
    StateMachineBehaviour::Register<PickValue>("PickValue");
    Content::SetRoot(std::filesystem::path(BOTCHASE_TEST_DATA_DIR) / "content");
    Json nodes = Json::parse(
        R"([ {"name": "Bot", "components": [ {"type": "Animator", "controller": "Anim/Bot"} ]} ])");
    ContentLoader loader("test scene");
    std::vector<GameObject*> roots;
    {
        // The tree is built while the world is suspended. Resume() starts it after the scope has
        // ended, when the objects are complete.
        World::SuspendScope suspend;
        roots = loader.Build(nodes, nullptr);
    }
    // The message is evaluated only on failure, so errors()[0] is not read after a good load.
    ASSERT_TRUE(loader.ok()) << loader.errors()[0];
    World::Get().Resume(roots[0]);
    auto* animator = roots[0]->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->runtimeAnimatorController(), nullptr);
    // No step has run yet: Resume() alone is enough to enter the first state and run its
    // behaviour.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_EQ(animator->GetInteger("RandomValue"), 2);  // the behaviour ran with its fields
    EXPECT_EQ(animator->GetFloat("AtkSpeed"), 1.f);
    animator->SetTrigger("Attack");
    Step(5);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Attack"));
}

}  // namespace
