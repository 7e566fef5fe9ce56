// An exception that escapes a component callback ends that call only: it is logged with the
// component and object names, the frame goes on, and strict runs record the first one.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/Recorder.h"
#include "tests/engine/scene/SceneData.h"
#include "tests/support/LogCapture.h"

using engine::LogLevel;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::LogCapture;
using testsupport::LoggedAtLeast;

namespace {

using engine::GameObject;
using testing_support::Journal;
using testing_support::JournalOf;
using testing_support::Recorder;
using Lines = std::vector<std::string>;

// Throws from the one callback named in `in`, with a message that names it too, so the log can be
// matched to the callback. The others do nothing.
struct Thrower : engine::Component {
    std::string in;  // which callback throws
    void Throw(const char* what) {
        if (in == what) throw std::runtime_error(std::string("boom in ") + what);
    }
    void Awake() override { Throw("Awake"); }
    void Start() override { Throw("Start"); }
    void Update() override { Throw("Update"); }
    void LateUpdate() override { Throw("LateUpdate"); }
    void OnDestroy() override { Throw("OnDestroy"); }
};

class CallbackErrors : public testing_support::SceneDataTest {
  protected:
    void SetUp() override {
        SceneDataTest::SetUp();
        // The journal is shared between tests, so entries of an earlier one would spoil the
        // counts.
        Journal().clear();
    }
};

TEST_F(CallbackErrors, AThrowingCallbackEndsOnlyThatCall) {
    for (const char* callback : {"Awake", "Start", "Update", "LateUpdate", "OnDestroy"}) {
        SCOPED_TRACE(callback);
        ResetWorld();
        // Cleared after the reset, so nothing written while the old objects went away is counted.
        Journal().clear();
        LogCapture log;
        // The thrower sits between two recorders, on the same object as the first.
        GameObject* g = GameObject::Create("Shaky");
        g->AddComponent<Recorder>()->label = "Before";
        GameObject* holder = GameObject::Create("Holder");
        auto* t = holder->AddComponent<Thrower>();
        t->in = callback;
        // Awake already ran for a component added at run time; make it throw from content order too.
        if (std::string(callback) == "Awake") {
            // AddComponent on an active object runs Awake before `in` can be set. On an inactive
            // object Awake waits, so the name is in place when SetActive(true) sets it off.
            engine::Object::DestroyImmediate(holder);
            holder = GameObject::Create("Holder");
            holder->SetActive(false);
            holder->AddComponent<Thrower>()->in = "Awake";
            holder->SetActive(true);
        }
        GameObject::Create("After")->AddComponent<Recorder>()->label = "After";
        Step(2);
        // The object goes during the next Step, where OnDestroy runs and may throw.
        engine::Object::Destroy(holder);
        Step();
        // Two recorders over three frames, 2 from Step(2) and 1 from the last Step, give 6.
        EXPECT_EQ(JournalOf("Update").size(), 6u) << "both recorders updated in every frame";
        EXPECT_EQ(JournalOf("LateUpdate").size(), 6u);
        // At least one, since Update and LateUpdate throw again in later frames while the other
        // callbacks run once.
        EXPECT_GE(engine::Errors::Count(), 1);
        EXPECT_THAT(log.lines(),
                    Contains(LoggedAtLeast(LogLevel::Warning,
                                           AllOf(HasSubstr("Thrower on 'Holder'"), HasSubstr(callback),
                                                 HasSubstr(std::string("boom in ") + callback)))));
        EXPECT_EQ(GameObject::Find("Holder"), nullptr) << "destroyed even though OnDestroy threw";
    }
}

TEST_F(CallbackErrors, StrictModeKeepsTheFirstFailure) {
    engine::Errors::SetStrict(true);
    GameObject::Create("First")->AddComponent<Thrower>()->in = "Update";
    // LateUpdate comes after Update within a frame, so the failure of 'First' is the earlier one.
    GameObject::Create("Second")->AddComponent<Thrower>()->in = "LateUpdate";
    Step();
    ASSERT_TRUE(engine::Errors::Failed());
    EXPECT_NE(engine::Errors::FirstFailure().find("'First'"), std::string::npos)
        << engine::Errors::FirstFailure();
    EXPECT_NE(engine::Errors::FirstFailure().find("boom in Update"), std::string::npos);
    Step();
    // Two throwers over two frames give 4: counting goes on after the first failure, and the
    // components keep being called, while the recorded text stays the same.
    EXPECT_EQ(engine::Errors::Count(), 4);
    EXPECT_NE(engine::Errors::FirstFailure().find("'First'"), std::string::npos);
}

TEST_F(CallbackErrors, WithoutStrictModeNothingIsRecordedAsAFailure) {
    GameObject::Create("First")->AddComponent<Thrower>()->in = "Update";
    Step();
    EXPECT_EQ(engine::Errors::Count(), 1);
    // The error is still counted; what strict mode adds is marking the run as failed.
    EXPECT_FALSE(engine::Errors::Failed());
}

}  // namespace
