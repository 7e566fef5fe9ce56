// Content files: fields and their defaults, references, shared data assets, templates by
// path, and errors that name the file and the field without stopping the load.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/ContentTypes.h"
#include "tests/engine/scene/Recorder.h"
#include "tests/engine/scene/SceneData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using engine::LogLevel;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::LogCapture;
using testsupport::LoggedAtLeast;

namespace {

using engine::GameObject;
using engine::SceneManager;
using testing_support::Counter;
using testing_support::Door;
using testing_support::RoleData;

// Loads small content files, good and broken, and checks the objects, shared assets, bound events
// and log lines that result. A broken field is logged and counted while the rest of its file
// loads, so the tests read three things together: the returned scene, engine::Errors and the
// captured log. The event tests then invoke what content has bound and follow the calls through
// Counter fields. A LogCapture has to exist before the step whose messages it should hold. The
// byte-reading test at the end needs no scene at all.
class ContentFiles : public testing_support::RegisteredSceneTest {};

TEST_F(ContentFiles, FieldsLoadAndAbsentFieldsKeepTheirDefaults) {
    ASSERT_NE(SceneManager::LoadSceneNow("Scenes/Content"), nullptr);
    EXPECT_EQ(engine::Errors::Count(), 0);
    Door* front = GameObject::Find("Front")->GetComponent<Door>();
    Door* back = GameObject::Find("Back")->GetComponent<Door>();
    ASSERT_TRUE(front && back);
    EXPECT_EQ(front->hp, 9);
    EXPECT_EQ(front->label, "front");
    EXPECT_FLOAT_EQ(front->speed, 1.5f) << "absent: the default";
    // Back shows the defaults: 5 is also the hp that remains when a file gives that field a wrong
    // value.
    EXPECT_EQ(back->hp, 5);
    EXPECT_EQ(back->label, "door");
    // References by object id and by component id.
    EXPECT_EQ(front->target.get(), back->gameObject());
    EXPECT_EQ(front->partner.get(), back);
    EXPECT_EQ(back->target.get(), nullptr);
}

TEST_F(ContentFiles, ADataAssetIsLoadedOnceAndSharedByEveryReference) {
    ASSERT_NE(SceneManager::LoadSceneNow("Scenes/Content"), nullptr);
    Door* front = GameObject::Find("Front")->GetComponent<Door>();
    Door* back = GameObject::Find("Back")->GetComponent<Door>();
    RoleData* sword = engine::Assets::Load<RoleData>("Data/Sword");
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(front->data.get(), sword);
    EXPECT_EQ(back->data.get(), sword);
    EXPECT_EQ(sword->damage, 7);
    EXPECT_EQ(sword->faces, (std::vector<std::string>{"a", "b"}));
    // Two references from the scene and one direct Load have asked for the asset by now, yet it
    // was loaded once.
    EXPECT_EQ(sword->loads, 1);
    // Changes made at run time last for the run, through a later load of the same scene too.
    sword->faces.push_back("c");
    // Single mode replaces the loaded scene, so Front is looked up again afterwards instead of
    // using the old pointer. The sword pointer stays usable because the asset outlives the scene.
    ASSERT_NE(SceneManager::LoadSceneNow("Scenes/Content", engine::LoadSceneMode::Single), nullptr);
    EXPECT_EQ(GameObject::Find("Front")->GetComponent<Door>()->data->faces.size(), 3u);
    EXPECT_EQ(*engine::Assets::PathOf(sword), "Data/Sword");
}

TEST_F(ContentFiles, ResourcesLoadFindsTemplatesByPathAndAnswersNullForMissingOnes) {
    auto* dialog = engine::Resources::Load<GameObject>("Popup/Dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(engine::Resources::Load("Popup/Dialog"), dialog) << "loaded once";
    EXPECT_EQ(engine::Resources::Load("Popup/Nothing"), nullptr);
    // Asked twice on purpose: a path that has already failed once must give the same quiet null.
    EXPECT_EQ(engine::Resources::Load("Popup/Nothing"), nullptr);
    // The path exists but holds a template. The typed load answers null instead of handing out a
    // pointer of the wrong type.
    EXPECT_EQ(engine::Resources::Load<RoleData>("Popup/Dialog"), nullptr) << "wrong kind";
    EXPECT_EQ(engine::Errors::Count(), 0) << "a missing resource is not an error";
    GameObject* copy = engine::Instantiate(dialog);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Dialog(Clone)");
}

TEST_F(ContentFiles, ErrorsNameTheFileAndTheFieldAndTheRestLoads) {
    // One broken scene file and the pieces of text that must all appear in a single log line about
    // it.
    struct Case {
        const char* file;
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        {"UnknownType", {"components[0].type", "unknown component type 'Nope'"}},
        {"UndeclaredField", {"field 'colour'", "not a field"}},
        {"BadRef", {"field 'target'", "99"}},
        {"BadRefShape", {"field 'target'"}},
        {"WrongShape", {"field 'hp'", "expected an integer"}},
        {"MissingAsset", {"field 'data'", "Data/Nothing"}},
        {"BadAssetType", {"Data/BadType", "'type'", "NoSuchAsset"}},
        {"UnknownKey", {"objects[0].colour"}},
        {"MissingTemplate", {"objects[0].template", "Templates/Nothing"}},
        {"BadListenerTarget", {"field 'onOpen'", "42"}},
        {"DuplicateId", {"objects[0].components[0].id", "5", "twice"}},
        {"BadBindingType", {"field 'onOpen'", "unknown component type 'Nope'"}},
        {"BadBindingMethod", {"field 'onOpen'", "Counter", "'Hitt'"}},
        {"BadBindingArgument", {"field 'onValue'", "Add", "lots"}},
        {"ZeroRotation", {"field 'rotation'", "zero"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Clears what the previous case left. Otherwise an object named Good or an error from an
        // earlier file could satisfy the checks for this one.
        ResetWorld();
        LogCapture log;
        std::string path = std::string("Scenes/Bad/") + c.file;
        engine::Scene* s = nullptr;
        // The scene is assigned inside the macro so that one call tests both points: no exception
        // gets out, and a scene still comes back.
        EXPECT_NO_THROW(s = SceneManager::LoadSceneNow(path));
        ASSERT_NE(s, nullptr);
        EXPECT_GE(engine::Errors::Count(), 1);
        // The number of words differs by case, so the matchers are collected in a vector.
        // AllOfArray wants them all in the same line; a field named in one message and its file in
        // another would not pass.
        std::vector<::testing::Matcher<const std::string&>> words;
        for (const std::string& p : c.mentions)
            words.push_back(HasSubstr(p));
        // In BadAssetType the fault lies in the data asset, so the message names Data/BadType and
        // the scene path is not required. The std::string makes this a comparison of text, not of
        // pointers.
        if (std::string(c.file) != "BadAssetType") words.push_back(HasSubstr(path));
        EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, ::testing::AllOfArray(words))));
        GameObject* good = GameObject::Find("Good");
        ASSERT_NE(good, nullptr) << "the rest of the file still loads";
        EXPECT_EQ(good->GetComponent<Door>()->hp, 5);
    }
}

TEST_F(ContentFiles, AFieldWithAnErrorKeepsItsDefault) {
    ASSERT_NE(SceneManager::LoadSceneNow("Scenes/Bad/WrongShape"), nullptr);
    Door* x = GameObject::Find("X")->GetComponent<Door>();
    ASSERT_NE(x, nullptr);
    // The value in the file is not an integer. It is dropped whole, leaving 5 rather than zero or
    // a partly converted number.
    EXPECT_EQ(x->hp, 5);
}

TEST_F(ContentFiles, AFileThatIsNotJsonLoadsNothingAndSaysWhich) {
    LogCapture log;
    EXPECT_EQ(SceneManager::LoadSceneNow("Scenes/Bad/NotJson"), nullptr);
    EXPECT_THAT(
        log.lines(),
        Contains(LoggedAtLeast(LogLevel::Warning, AllOf(HasSubstr("NotJson"), HasSubstr("not valid JSON")))));
    EXPECT_EQ(SceneManager::LoadSceneNow("Scenes/NoSuchScene"), nullptr);
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, HasSubstr("Scenes/NoSuchScene"))));
    // Neither the unreadable file nor the absent one leaves an empty scene behind.
    EXPECT_EQ(SceneManager::sceneCount(), 0);
}

TEST_F(ContentFiles, StrictModeRecordsTheFirstFailure) {
    // Must come before the loads, since the failure is recorded as it happens.
    engine::Errors::SetStrict(true);
    ASSERT_NE(SceneManager::LoadSceneNow("Scenes/Bad/UnknownType"), nullptr);
    ASSERT_NE(SceneManager::LoadSceneNow("Scenes/Bad/WrongShape"), nullptr);
    EXPECT_TRUE(engine::Errors::Failed());
    // The second bad file raises the count to 2 but does not replace the recorded failure.
    EXPECT_NE(engine::Errors::FirstFailure().find("Scenes/Bad/UnknownType"), std::string::npos)
        << engine::Errors::FirstFailure();
    EXPECT_EQ(engine::Errors::Count(), 2);
}

// ---- events bound in content ----

TEST_F(ContentFiles, BoundListenersRunFirstAndSurviveRemoveAllListeners) {
    ASSERT_NE(SceneManager::LoadSceneNow("Scenes/Content"), nullptr);
    Door* front = GameObject::Find("Front")->GetComponent<Door>();
    Counter* counter = GameObject::Find("Back")->GetComponent<Counter>();
    ASSERT_TRUE(front && counter);
    // boundCount covers calls that came from content, listenerCount those added in code. The two
    // lists are cleared and counted separately.
    EXPECT_EQ(front->onOpen.boundCount(), 1);

    std::vector<int> order;
    // Stores the hit count as it stands when this listener runs: 1 if the bound call went first, 0
    // if it came after.
    front->onOpen.AddListener([&] { order.push_back(counter->hits); });
    front->onOpen.Invoke();
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(order, std::vector<int>{1}) << "the bound call ran before the run-time listener";

    front->onOpen.RemoveAllListeners();
    EXPECT_EQ(front->onOpen.listenerCount(), 0);
    EXPECT_EQ(front->onOpen.boundCount(), 1);
    front->onOpen.Invoke();
    EXPECT_EQ(counter->hits, 2) << "bound calls survive RemoveAllListeners";
    EXPECT_EQ(order.size(), 1u) << "run-time listeners do not";

    // A constant argument from content, and the event's own argument when none is given.
    front->onValue.Invoke(3);
    // One bound call passes its constant 5 and the other passes on the event's 3, giving 8. Two
    // constants would give 10, two passed values 6.
    EXPECT_EQ(counter->total, 5 + 3);
}

TEST_F(ContentFiles, ABoundCallToADestroyedTargetIsSkipped) {
    ASSERT_NE(SceneManager::LoadSceneNow("Scenes/Content"), nullptr);
    Door* front = GameObject::Find("Front")->GetComponent<Door>();
    // The listener's target is on another object than the event, so front stays valid while the
    // bound call loses its target.
    engine::Object::DestroyImmediate(GameObject::Find("Back"));
    LogCapture log;
    EXPECT_NO_THROW(front->onOpen.Invoke());
    EXPECT_THAT(log.lines(),
                Contains(LoggedAtLeast(LogLevel::Warning, AllOf(HasSubstr("Hit"), HasSubstr("gone")))));
}

TEST_F(ContentFiles, AThrowingBoundCallIsLoggedWithItsTargetAndTheNextOneRuns) {
    ASSERT_NE(SceneManager::LoadSceneNow("Scenes/Content"), nullptr);
    Door* front = GameObject::Find("Front")->GetComponent<Door>();
    Counter* counter = GameObject::Find("Back")->GetComponent<Counter>();
    // Built by hand with the parts a bound call is looked up by: the object, the component type
    // name and the method name.
    engine::BoundCall fail;
    fail.target = counter->gameObject();
    fail.component = "Counter";
    fail.method = "Fail";
    // Placed ahead of the call from content, so that the hit counted below can only happen if the
    // loop goes on after the exception.
    front->onOpen.bound.insert(front->onOpen.bound.begin(), fail);
    LogCapture log;
    front->onOpen.Invoke();
    EXPECT_EQ(counter->hits, 1);
    // The message joins component and method, the target's name and the exception's own text.
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning,
                                                    AllOf(HasSubstr("Counter.Fail"), HasSubstr("'Back'"),
                                                          HasSubstr("bound failure")))));
}

TEST_F(ContentFiles, ListenersMayChangeTheListWhileItRuns) {
    engine::Event<int> e;
    std::vector<std::string> calls;
    // Declared before the first listener because that listener captures it by reference. It gets
    // its value when the second listener is added, before the first Invoke.
    engine::ListenerId second;
    e.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // Takes effect within the running Invoke: "second" has not had its turn yet and is
        // skipped. On the next Invoke the id is already gone and removing it again changes
        // nothing.
        e.RemoveListener(second);
        // A listener added during an Invoke waits for the next one. Both calls to Invoke add one
        // here, but the second Invoke runs only the one added by the first, so "added" appears
        // once.
        e.AddListener([&](int) { calls.push_back("added"); });
    });
    second = e.AddListener([&](int) { calls.push_back("second"); });
    // The exception is logged and stays inside the event, so "last" still runs.
    e.AddListener([&](int) { throw std::runtime_error("listener failed"); });
    e.AddListener([&](int) { calls.push_back("last"); });
    LogCapture log;
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "last"}));
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, HasSubstr("listener failed"))));
    calls.clear();
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "last", "added"}));
}

}  // namespace

namespace {

TEST(ContentBytes, FilesReadWholeThroughTheFileAbstractionAndAMissingOneSaysWhich) {
    namespace fs = std::filesystem;
    const testsupport::TempFolder tmp{"botchase-bytes"};
    const fs::path dir = tmp.path();
    std::string big(3u << 20, '\0');
    // The i / 4096 term shifts the pattern by one in each 4096-byte block: byte 0 is 0 and byte
    // 4096 is 1. Without it the bytes would repeat every 256, and a lost or swapped block could go
    // unseen.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7 + i / 4096);
    // The length 6 is given explicitly because the text contains zero bytes; built from the
    // pointer alone, the string would end after "a".
    const std::pair<const char*, std::string> files[] = {
        {"empty", ""}, {"nuls", std::string("a\0b\0\0c", 6)}, {"big", big}};
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the read below.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        // Starts filled to show that reading replaces the contents. For the empty file the result
        // must be empty, not these three bytes.
        std::vector<uint8_t> out{1, 2, 3};
        std::string error;
        ASSERT_TRUE(engine::Content::ReadBytes(dir / name, out, error)) << error;
        // Compared inside EXPECT_TRUE so that a failure prints the size and not 3 MiB of data.
        EXPECT_TRUE(std::string(out.begin(), out.end()) == bytes) << out.size() << " bytes";
    }
    std::vector<uint8_t> out{1};
    std::string error;
    EXPECT_FALSE(engine::Content::ReadBytes(dir / "missing", out, error));
    EXPECT_TRUE(out.empty());
    EXPECT_NE(error.find("cannot open " + (dir / "missing").string()), std::string::npos) << error;

    // Past the limit nothing is read, from a file or from a stream of unknown size.
    std::ofstream(dir / "huge", std::ios::binary) << std::string(engine::Content::kMaxJsonBytes + 1, ' ');
    out = {1};
    // The file is one byte over the limit, the smallest size that must be refused.
    EXPECT_FALSE(engine::Content::ReadBytes(dir / "huge", out, error, engine::Content::kMaxJsonBytes));
    EXPECT_TRUE(out.empty());
    EXPECT_NE(error.find("larger than 16 MiB"), std::string::npos) << error;
    EXPECT_TRUE(engine::Content::ReadBytes(dir / "huge", out, error)) << "within the limit for other files";
    // This device never reports an end, so the limit has to stop the read itself; a check of the
    // file size alone would not.
    EXPECT_FALSE(engine::Content::ReadBytes("/dev/zero", out, error, 1u << 20));
    EXPECT_NE(error.find("larger than 1 MiB"), std::string::npos) << error;
}

}  // namespace
