// Content that names types and fields before their code is built: the content folder's
// NotBuiltYet list lets a load leave them out with one line each instead of an error per
// object, references to what was left out read as null, and everything else still errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/NotBuiltYet.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/ContentTypes.h"
#include "tests/engine/scene/Recorder.h"
#include "tests/engine/scene/SceneData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::GameObject;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;
using testing_support::Door;
using testsupport::LogCapture;

class NotBuiltYetTest : public testing_support::RegisteredSceneTest {
  protected:
    void SetUp() override {
        RegisteredSceneTest::SetUp();
        engine::Content::SetRoot(std::string(BOTCHASE_TEST_DATA_DIR) + "/notbuilt");
    }
    static std::vector<std::string> NotBuiltLines(const LogCapture& log) {
        std::vector<std::string> out;
        for (const std::string& line : log.texts())
            if (line.find("not built yet") != std::string::npos) out.push_back(line);
        return out;
    }
};

TEST_F(NotBuiltYetTest, ListedNamesAreLeftOutOnceEachAndOnlyAnUnlistedTypeIsAnError) {
    LogCapture log(engine::LogLevel::Info);
    LogCapture problems{engine::LogLevel::Warning};
    ASSERT_NE(engine::SceneManager::LoadSceneNow("Scenes/Nursery"), nullptr);

    // Two cribs of the scene and one of the template instance: one line for the scene.
    EXPECT_THAT(NotBuiltLines(log),
                UnorderedElementsAre("Templates/Cot: component type 'Crib' is not built yet",
                                     "Data/CribData: data asset type 'CribData' is not built yet",
                                     "Scenes/Nursery: component type 'Crib' is not built yet",
                                     "Scenes/Nursery: field 'crib' is not built yet"));
    EXPECT_THAT(problems.texts(), ElementsAre(HasSubstr("Scenes/Nursery: objects[3].components[0].type: "
                                                        "unknown component type 'Nope'")));
    EXPECT_EQ(engine::Errors::Count(), 1);

    // The door loads; what it points at that was left out reads as null, with no call bound.
    Door* door = GameObject::Find("Door")->GetComponent<Door>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->hp, 9);
    EXPECT_EQ(door->partner.get(), nullptr);
    EXPECT_EQ(door->data.get(), nullptr);
    EXPECT_EQ(door->onOpen.boundCount(), 0);
    EXPECT_EQ(GameObject::Find("Crib A")->components().size(), 1u) << "only its transform";
    EXPECT_TRUE(engine::Assets::LeftOut("Data/CribData"));

    // Copies of the template say nothing more: its load has said it.
    auto* cot = engine::Assets::Load<GameObject>("Templates/Cot");
    ASSERT_NE(cot, nullptr);
    LogCapture copies(engine::LogLevel::Info);
    engine::Instantiate(cot);
    engine::Instantiate(cot);
    EXPECT_THAT(copies.texts(), testing::IsEmpty());
}

TEST_F(NotBuiltYetTest, TheListIsTheContentFoldersOwn) {
    engine::Content::SetRoot(std::string(BOTCHASE_TEST_DATA_DIR) + "/data");
    EXPECT_TRUE(engine::NotBuiltYet::Types().empty());
    EXPECT_FALSE(engine::NotBuiltYet::HasType("Crib"));
    engine::Content::SetRoot(std::string(BOTCHASE_TEST_DATA_DIR) + "/notbuilt");
    EXPECT_THAT(engine::NotBuiltYet::Types(), ElementsAre("Crib", "CribData"));
    EXPECT_THAT(engine::NotBuiltYet::Fields(), ElementsAre("crib"));
}

TEST_F(NotBuiltYetTest, AMalformedListIsOneErrorAndListsNothing) {
    const char* files[] = {R"({"types": "Crib"})", R"({"types": ["Crib", 3]})", R"({"fields": {"crib": 1}})",
                           R"(["Crib"])", "{ not json"};
    int n = 0;
    for (const char* text : files) {
        SCOPED_TRACE(text);
        // A folder of its own per case: the list is read once per content folder.
        testsupport::TempFolder tmp{"botchase-notbuilt-" + std::to_string(n++)};
        const std::filesystem::path root = tmp.path();
        std::ofstream(root / "NotBuiltYet.json") << text;
        engine::Content::SetRoot(root);
        LogCapture log{engine::LogLevel::Warning};
        EXPECT_FALSE(engine::NotBuiltYet::HasType("Crib"));
        EXPECT_FALSE(engine::NotBuiltYet::HasField("crib"));
        ASSERT_EQ(log.texts().size(), 1u) << log.All();
        EXPECT_THAT(log.texts()[0], HasSubstr("NotBuiltYet"));
        std::filesystem::remove_all(root);
    }
}

}  // namespace
