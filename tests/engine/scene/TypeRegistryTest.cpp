// Registration by the libraries' functions: registering again (as every library's function does
// for the libraries below it) changes nothing and keeps the methods content binds; another type
// under a taken name is an error and the first one stays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/engine/scene/ContentTypes.h"
#include "tests/engine/scene/Recorder.h"
#include "tests/engine/scene/SceneData.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::TypeRegistry;
using testing::ElementsAre;
using testing::HasSubstr;

struct Kept : engine::Component {};
struct Intruder : engine::Component {};

class TypeRegistryTest : public testing_support::RegisteredSceneTest {};

TEST_F(TypeRegistryTest, RegisteringAgainIsHarmlessAndATakenNameKeepsItsFirstType) {
    testsupport::LogCapture log{engine::LogLevel::Warning};
    for (int i = 0; i < 2; ++i) {
        engine::RegisterSceneTypes();
        TypeRegistry::Register<Kept>("RegistryKept");
    }
    EXPECT_TRUE(log.texts().empty()) << log.All();
    const engine::TypeInfo* counter = TypeRegistry::Find("Counter");
    ASSERT_NE(counter, nullptr);
    auto* made = engine::GameObject::Create("C")->AddComponent<testing_support::Counter>();
    EXPECT_NE(TypeRegistry::FindMethod(*made, "Hit"), nullptr) << "its methods are registered once, and kept";

    TypeRegistry::Register<Intruder>("RegistryKept");
    EXPECT_THAT(log.texts(), ElementsAre(HasSubstr("'RegistryKept' registered twice")));
    const engine::TypeInfo* kept = TypeRegistry::Find("RegistryKept");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->type, typeid(Kept));
    EXPECT_EQ(TypeRegistry::Find(typeid(Intruder)), nullptr);
}

}  // namespace
