// Update, LateUpdate and FixedUpdate go only to components whose type overrides them, in
// creation order, and the lists stay right while a step's own calls enable, disable and destroy
// components around the one being called.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "tests/engine/scene/SceneData.h"
#include "tests/support/LogCapture.h"

namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Logs its Update and runs a hook from it, or destroys its own object there.
struct Stepper : engine::Component {
    std::string label;
    std::function<void()> onUpdate;
    bool destroySelf = false;
    void Update() override {
        Calls().push_back(label);
        if (destroySelf) {
            engine::Object::DestroyImmediate(gameObject());
            return;  // nothing of this object may be touched any more
        }
        if (onUpdate) onUpdate();
    }
};

// Overrides only the late and fixed steps.
struct LateOnly : engine::Component {
    int late = 0, fixed = 0;
    void LateUpdate() override { ++late; }
    void FixedUpdate() override { ++fixed; }
};

class StepLists : public testing_support::SceneDataTest {
  protected:
    void SetUp() override {
        SceneDataTest::SetUp();
        Calls().clear();
    }
    Stepper* Make(const std::string& label) {
        auto* s = engine::GameObject::Create(label)->AddComponent<Stepper>();
        s->label = label;
        return s;
    }
    std::vector<std::string> UpdatesOfOneFrame() {
        Calls().clear();
        Step();
        return Calls();
    }
};

TEST_F(StepLists, EachStepReachesOnlyWhatOverridesIt) {
    engine::Time::setFixedDeltaTime(1.f / 60.f);
    auto* late = engine::GameObject::Create("Late")->AddComponent<LateOnly>();
    Make("A");
    Step(10);
    EXPECT_EQ(late->late, 10);
    EXPECT_GE(late->fixed, 8);
    EXPECT_EQ(Calls().size(), 10u);
    // Disabled, it is called no more; enabled again, it is called again.
    late->setEnabled(false);
    const int fixedBefore = late->fixed;
    Step(3);
    EXPECT_EQ(late->late, 10);
    EXPECT_EQ(late->fixed, fixedBefore);
    late->setEnabled(true);
    Step(2);
    EXPECT_EQ(late->late, 12);
}

TEST_F(StepLists, ChangesMadeDuringAWalkKeepItsPlace) {
    // A disables itself and B; C enables D (created earlier, disabled) and E (later); E is
    // destroyed at once by F before its turn would come again.
    Stepper* d = Make("D");
    Stepper* a = Make("A");
    Stepper* b = Make("B");
    Stepper* c = Make("C");
    Stepper* e = Make("E");
    Stepper* f = Make("F");
    Step();
    d->setEnabled(false);
    e->setEnabled(false);
    a->onUpdate = [&] {
        a->setEnabled(false);
        b->setEnabled(false);
    };
    c->onUpdate = [&] {
        d->setEnabled(true);  // already passed in this walk: next frame
        e->setEnabled(true);  // still ahead: this frame
        c->onUpdate = nullptr;
    };
    EXPECT_EQ(UpdatesOfOneFrame(), (std::vector<std::string>{"A", "C", "E", "F"}));
    EXPECT_EQ(UpdatesOfOneFrame(), (std::vector<std::string>{"D", "C", "E", "F"}));

    f->onUpdate = [&] {
        engine::Object::DestroyImmediate(e->gameObject());
        engine::Object::DestroyImmediate(d->gameObject());
        f->onUpdate = nullptr;
    };
    EXPECT_EQ(UpdatesOfOneFrame(), (std::vector<std::string>{"D", "C", "E", "F"}));
    // Re-enabled components keep their creation order.
    a->onUpdate = nullptr;
    a->setEnabled(true);
    b->setEnabled(true);
    EXPECT_EQ(UpdatesOfOneFrame(), (std::vector<std::string>{"A", "B", "C", "F"}));
}

TEST_F(StepLists, AnObjectDeactivatedAndDestroyedInItsOwnUpdateLeavesTheRestCalled) {
    Stepper* a = Make("A");
    Stepper* b = Make("B");
    Make("C");
    Step();
    a->onUpdate = [&] { a->gameObject()->SetActive(false); };
    b->destroySelf = true;
    EXPECT_EQ(UpdatesOfOneFrame(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(UpdatesOfOneFrame(), (std::vector<std::string>{"C"}));
    a->onUpdate = nullptr;
    a->gameObject()->SetActive(true);
    EXPECT_EQ(UpdatesOfOneFrame(), (std::vector<std::string>{"A", "C"}));
}

}  // namespace
