#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/NextBotData.h"
#include "core/data/SaveSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/Content.h"
#include "engine/store/Files.h"
#include "engine/store/PlayerPrefs.h"
#include "tests/core/data/PlayerDataTestSupport.h"
#include "tests/support/LogCapture.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using testsupport::LogCapture;
using testsupport::LoggedText;

namespace {

using engine::PlayerPrefs;

class SaveSystemTest : public playerdatatest::PlayerDataTest {
  protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        faces = NextBotData::Default();
        ASSERT_NE(faces, nullptr);
        original = faces->images;
    }
    void TearDown() override {
        // The asset outlives the world; leave it as the content has it.
        if (faces) faces->images = original;
        PlayerDataTest::TearDown();
    }
    // Starts a save system and returns its object.
    engine::GameObject* StartSaveSystem() {
        auto* g = engine::GameObject::Create("SaveSystem");
        g->AddComponent<SaveSystem>();
        Step();
        return g;
    }
    void DestroyNow(engine::GameObject* g) {
        engine::Object::Destroy(g);
        Step();
    }
    static void WritePng() {
        // The signature and the header chunk of a 2x3 picture: enough to know its size.
        const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0,
                                          13,   'I', 'H', 'D', 'R',  0,    0,    0,    2, 0, 0,
                                          0,    3,   8,   6,   0,    0,    0,    0,    0, 0, 0};
        ASSERT_TRUE(engine::Files::WriteAtomic("/SavedIcon.png", png));
    }

    NextBotData* faces = nullptr;
    std::vector<std::string> original;
};

TEST_F(SaveSystemTest, CustomFaceWithoutAPictureFileLeavesEverythingAsItWas) {
    manager->SetUsingCustomImage();
    manager->SetEquipNextbot(static_cast<int>(original.size()));
    LogCapture log;
    auto* g = StartSaveSystem();
    EXPECT_EQ(faces->images, original);
    std::string path = engine::Files::Resolve("/SavedIcon.png")->string();
    EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("Couldn't load texture from " + path))).Times(1));

    DestroyNow(g);
    EXPECT_EQ(faces->images, original);  // nothing appended, nothing removed
    EXPECT_EQ(PlayerPrefs::GetInt("CustomSprite"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("EquipNextbot"), static_cast<int>(original.size()));
}

TEST_F(SaveSystemTest, AFileThatIsNoPictureIsNotLoaded) {
    manager->SetUsingCustomImage();
    ASSERT_TRUE(engine::Files::WriteAtomic("/SavedIcon.png", std::string_view("not a picture")));
    LogCapture log;
    DestroyNow(StartSaveSystem());
    EXPECT_EQ(faces->images, original);
    EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("Couldn't load texture from "))).Times(1));
}

TEST_F(SaveSystemTest, TheSavedPictureIsTheLastFaceWhileTheComponentLives) {
    manager->SetUsingCustomImage();
    WritePng();
    auto* g = StartSaveSystem();
    ASSERT_EQ(faces->images.size(), original.size() + 1);
    // The last face is the loaded picture, by a name the renderer and the UI load it by.
    auto* picture = engine::Assets::Load<engine::Texture2D>(faces->images.back());
    ASSERT_NE(picture, nullptr) << faces->images.back();
    EXPECT_EQ(picture->width(), 2);
    EXPECT_EQ(picture->height(), 3);

    // A face added later (a new gallery pick) stays when the save system goes.
    faces->images.push_back("Sprites/Faces/Later");
    DestroyNow(g);
    std::vector<std::string> expected = original;
    expected.push_back("Sprites/Faces/Later");
    EXPECT_EQ(faces->images, expected);
}

TEST_F(SaveSystemTest, NoCustomFaceInUseLoadsNothingEvenWithAFile) {
    WritePng();
    auto* g = StartSaveSystem();
    EXPECT_EQ(faces->images, original);
    // Switched on while it lives: it appended nothing, so it removes nothing.
    manager->SetUsingCustomImage();
    DestroyNow(g);
    EXPECT_EQ(faces->images, original);
}

}  // namespace
