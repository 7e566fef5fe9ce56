#pragma once
// A component that writes each lifecycle call it receives into a shared journal as
// "<label>.<Callback>", so tests can compare call orders as tables.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "tests/engine/scene/SceneData.h"

namespace testing_support {

// Registers the types this folder's content (data/) names: the Recorder and those of
// ContentTypes.h. Fixtures that load that content call it; again is harmless.
void RegisterTestTypes();

// The scene tests' world with this folder's types registered.
class RegisteredSceneTest : public SceneDataTest {
  protected:
    void SetUp() override {
        SceneDataTest::SetUp();
        RegisterTestTypes();
    }
};

std::vector<std::string>& Journal();
// The journal entries that end with the given callback name, in order.
std::vector<std::string> JournalOf(const std::string& callback);

class Recorder : public engine::Component {
  public:
    std::string label = "?";
    int updates = 0;

    void Reflect(engine::Reflector& r) override { r.Field("label", label); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* what) { Journal().push_back(label + "." + what); }
};

}  // namespace testing_support
