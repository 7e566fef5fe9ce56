/*
 * Exercises the registry that files objects under an outline render pass, picked by the pass in
 * their settings. The registry is static and shared by the features, and the first Create gives it
 * its passes. Objects enter it directly through RegisterObject or through an OutlineBehaviour,
 * which follows its own enabled state and pass. The passes that AddRenderPasses queues show where
 * objects are held.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "interface/outline/IgnoreOutline.h"
#include "interface/outline/OutlineBehaviour.h"
#include "interface/outline/OutlineFeature.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RandomSources.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Plugins::Outline;

class OutlineFeatureTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The registry outlives a fixture, so one test's objects would otherwise show up in the
        // next one's counts.
        OutlineFeature::ResetForTests();
    }
    void TearDown() override {
        OutlineFeature::ResetForTests();
        WorldTest::TearDown();
    }
    // A pick-up: a renderer on the root and one on a child.
    engine::GameObject* MakePickup() {
        engine::GameObject* g = engine::GameObject::Create("Pickup");
        g->AddComponent<engine::MeshRenderer>();
        engine::GameObject* child = engine::GameObject::Create("Glow", g->transform());
        child->AddComponent<engine::MeshRenderer>();
        return g;
    }
    // Counts the passes the feature would run, using a fresh queue so that earlier calls do not
    // add up. The camera data can stay empty, since queuing goes by what is registered.
    int Enqueued(OutlineFeature& f) {
        engine::RenderPassQueue q;
        f.AddRenderPasses(q, {});
        return static_cast<int>(q.passes().size());
    }
    OutlineFeature feature;
};

TEST_F(OutlineFeatureTest, RegistrationNeedsTheFeatureAndAKnownPass) {
    engine::GameObject* g = MakePickup();
    OutlineSettings s;
    EXPECT_FALSE(OutlineFeature::RegisterObject(g, &s)) << "before Create";
    feature.Create();
    OutlineFeature second;
    second.Create();  // once per run: the passes stay the first feature's
    // No outline pass exists for this event, so there is nowhere to file the object and
    // registration is refused.
    s.SetPass(static_cast<engine::RenderPassEvent>(123));
    EXPECT_FALSE(OutlineFeature::RegisterObject(g, &s));
    EXPECT_FALSE(OutlineFeature::RegisterObject(nullptr, &s));
    s.SetPass(engine::RenderPassEvent::AfterRenderingTransparents);
    EXPECT_TRUE(OutlineFeature::RegisterObject(g, &s));
    // Registering again succeeds without a second entry: the single UnregisterObject below leaves
    // the pass empty.
    EXPECT_TRUE(OutlineFeature::RegisterObject(g, &s)) << "already there";
    EXPECT_TRUE(OutlineFeature::HasObject(g, &s));
    EXPECT_EQ(Enqueued(feature), 1) << "only the pass holding objects";
    EXPECT_EQ(Enqueued(second), 1) << "the passes are shared";
    OutlineFeature::UnregisterObject(g);
    EXPECT_FALSE(OutlineFeature::HasObject(g, &s));
    EXPECT_EQ(Enqueued(feature), 0);
}

TEST_F(OutlineFeatureTest, RendererListsFollowTheModeAndIgnoreOutline) {
    engine::GameObject* g = MakePickup();
    engine::GameObject* ignored = engine::GameObject::Create("Shadow", g->transform());
    // The component cuts off its whole branch, so the renderer on the child below it is left out
    // as well.
    ignored->AddComponent<IgnoreOutline>();
    engine::GameObject::Create("Blob", ignored->transform())->AddComponent<engine::MeshRenderer>();
    engine::GameObject* hidden = engine::GameObject::Create("Hidden", g->transform());
    hidden->AddComponent<engine::MeshRenderer>();
    hidden->SetActive(false);
    EXPECT_EQ(OutlineFeature::CollectRenderers(g, EOutlineUpdateMode::Self).size(), 1u);
    EXPECT_EQ(OutlineFeature::CollectRenderers(g, EOutlineUpdateMode::Children).size(), 3u)
        << "root, child and the inactive one; not the ignored branch";
    // None gathers the same branch as Children does; of these modes only Self stops at the root.
    EXPECT_EQ(OutlineFeature::CollectRenderers(g, EOutlineUpdateMode::None).size(), 3u);

    // An object whose only renderer is ignored registers, with nothing to draw.
    feature.Create();
    engine::GameObject* lone = engine::GameObject::Create("Lone");
    lone->AddComponent<IgnoreOutline>();
    lone->AddComponent<engine::MeshRenderer>();
    OutlineSettings s;
    EXPECT_TRUE(OutlineFeature::RegisterObject(lone, &s));
    EXPECT_TRUE(OutlineFeature::HasObject(lone, &s));
    EXPECT_TRUE(OutlineFeature::CollectRenderers(lone, EOutlineUpdateMode::Self).empty());
}

TEST_F(OutlineFeatureTest, TheBehaviourFollowsItsEnabledStateAndMovesWithItsPass) {
    feature.Create();
    engine::GameObject* g = MakePickup();
    auto* b = g->AddComponent<OutlineBehaviour>();
    Step();
    EXPECT_TRUE(b->IsRegistered());
    EXPECT_EQ(b->RegisteredPass(), 500);
    EXPECT_TRUE(OutlineFeature::HasObject(g, &b->Settings));

    b->Settings.SetPass(engine::RenderPassEvent::AfterRenderingOpaques);
    EXPECT_EQ(b->RegisteredPass(), 500) << "moves on the next frame";
    Step();
    EXPECT_EQ(b->RegisteredPass(), 300);
    EXPECT_TRUE(OutlineFeature::HasObject(g, &b->Settings));
    // Looks the object up under the pass it came from, to show that it moved and was not just
    // added to a second one.
    OutlineSettings old;  // the default pass, 500
    EXPECT_FALSE(OutlineFeature::HasObject(g, &old));

    // Unlike a change of pass, switching the behaviour off or on takes effect at once, without a
    // step.
    b->setEnabled(false);
    EXPECT_FALSE(b->IsRegistered());
    EXPECT_EQ(b->RegisteredPass(), OutlineBehaviour::InvalidPass);
    EXPECT_EQ(Enqueued(feature), 0);
    b->setEnabled(true);
    EXPECT_TRUE(b->IsRegistered());
    engine::Object::Destroy(g);
    Step();
    // Checked through the queue, since g and b are not to be used after the destroy.
    EXPECT_EQ(Enqueued(feature), 0) << "a destroyed object leaves its pass";
}

}  // namespace
