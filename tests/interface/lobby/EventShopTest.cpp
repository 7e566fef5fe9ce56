// The event shop and the custom face on the game's master scene, with a test gallery: every
// end of a pick hides the loading overlay, a failed copy changes nothing, the face list keeps
// its built-in faces whatever the saved flags say, and the player's own NextBot wears the
// picture after a restart.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/NextBotController.h"
#include "core/data/NextBotData.h"
#include "core/data/PlayerDataManager.h"
#include "core/data/SaveSystem.h"
#include "engine/device/Registry.h"
#include "engine/device/TestGalleryPicker.h"
#include "engine/render/Texture.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Files.h"
#include "engine/store/PlayerPrefs.h"
#include "interface/UiController.h"
#include "tests/scenarios/OfficeMatchSupport.h"
#include "tests/support/LogCapture.h"

#include <stb_image_write.h>

namespace {

using engine::PlayerPrefs;
using engine::device::GalleryPermission;
using engine::device::TestGalleryPicker;
using ::testing::HasSubstr;
using testsupport::Logged;

// Drives the custom-face panel of the event shop on the office scene, with a test gallery
// answering the picks. SetUp registers the gallery and copies the face list; the tests then open
// the scene, act on the panel or a shop item and compare the list with that copy, which TearDown
// also puts back. Tests about start-up store their flags and file before the scene opens, because
// that is when the saved picture is loaded.
class EventShopTest : public coretest::OfficeMatchTestBase {
  protected:
    void SetUp() override {
        OfficeMatchTestBase::SetUp();
        auto picker = std::make_unique<TestGalleryPicker>();
        // The raw pointer has to be taken before the move: the registry owns the picker
        // afterwards, and this one only borrows it to steer the answers.
        gallery = picker.get();
        engine::device::Registry::Set<engine::device::IGalleryPicker>(std::move(picker));
        faces = NextBotData::Default();
        ASSERT_NE(faces, nullptr);
        // A copy, not a reference, so later changes to the asset's list do not reach the expected
        // value.
        builtIn = faces->images;
        // The game turns the engine log off in play; these tests read its lines.
        logLevel = engine::Log::Level();
    }
    // The level is raised after the scene is open, since a level set earlier could be switched off
    // again when play starts.
    void OpenShopLogged() {
        OpenShop();
        engine::Log::SetLevel(engine::LogLevel::Info, true);
    }
    void TearDown() override {
        // The asset outlives the scenes: leave it as the content has it.
        if (faces) {
            // The custom face goes first; the assignment after it then restores the exact list,
            // whatever a failed test left behind.
            faces->RemoveCustomFace();
            faces->images = builtIn;
        }
        engine::Log::SetLevel(logLevel, false);
        OfficeMatchTestBase::TearDown();
    }
    engine::LogLevel logLevel{};
    // Fills ui, shop and panel in that order, each found through the one before. An ASSERT that
    // fails here ends only this helper, not the test that called it.
    void OpenShop() {
        OpenOffice();
        ui = UiController::Current();
        ASSERT_NE(ui, nullptr);
        ui->OpenShopEvent();
        Step();
        shop = ui->ShopEvent.get();
        ASSERT_NE(shop, nullptr);
        panel = shop->loadImages.get();
        ASSERT_NE(panel, nullptr);
    }
    // Also false when the scene has no overlay object at all.
    bool LoadingShown() const { return ui->Loading && ui->Loading->activeSelf(); }
    // A small JPEG picture.
    static std::vector<uint8_t> Jpeg() {
        std::vector<uint8_t> out;
        // Four pixels wide, two high, three channels make 24 bytes. The twelve given are a top row
        // of red, green, blue and yellow; the rest are zero, so the bottom row is black.
        unsigned char px[4 * 2 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
        // The encoder hands its output over in pieces, so the callback appends each piece. It
        // captures nothing, because a plain function pointer is expected; the vector travels
        // through the context argument.
        stbi_write_jpg_to_func(
            [](void* ctx, void* data, int size) {
                auto* bytes = static_cast<std::vector<uint8_t>*>(ctx);
                bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
            },
            &out, 4, 2, 3, px, 90);
        return out;
    }
    // A picture outside the data folder, as the gallery answers.
    std::filesystem::path WritePicture(const std::string& name) {
        // The file lies beside the data folder and carries its name as a prefix: for a folder
        // "run1", "a.jpg" becomes "run1-a.jpg". Saving the face therefore has to bring the picture
        // in from outside.
        std::filesystem::path file =
            dataFolder().parent_path() / (dataFolder().filename().string() + "-" + name);
        const std::vector<uint8_t> bytes = Jpeg();
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete when the path is returned.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        pictures.push_back(file);
        return file;
    }
    // Null when the first tab or the item is of another type. The index is used as given, so it
    // must lie within the tab's items.
    ShopEventNextbotItem* FaceItem(int index) {
        auto* tab = dynamic_cast<TabNextbot*>(shop->tabs[0].get());
        return tab ? dynamic_cast<ShopEventNextbotItem*>(tab->shopItems[static_cast<size_t>(index)].get())
                   : nullptr;
    }
    // Runs after TearDown, when the scenes are done with the pictures. Removing a file that is
    // already gone is no error.
    ~EventShopTest() override {
        for (auto& p : pictures)
            std::filesystem::remove(p);
    }

    TestGalleryPicker* gallery = nullptr;
    NextBotData* faces = nullptr;
    std::vector<std::string> builtIn;
    std::vector<std::filesystem::path> pictures;
    UiController* ui = nullptr;
    UiShopEvent* shop = nullptr;
    LoadImages* panel = nullptr;
};

TEST_F(EventShopTest, EveryEndOfAPickHidesTheLoadingOverlayAndChangesNothing) {
    OpenShopLogged();
    const std::filesystem::path notes = WritePicture("notes.txt");
    // Opening the stream again truncates the JPEG to plain text, while the path stays on the list
    // of files to remove.
    std::ofstream(notes) << "not a picture";
    struct Case {
        const char* what;
        GalleryPermission permission;
        bool answer;  // answer the pick (else it stays waiting, or never started)
        std::optional<std::filesystem::path> file;
    };
    // A denied permission starts no pick, so that row has nothing to answer. An answer without a
    // file is the player cancelling.
    const Case cases[] = {
        {"denied", GalleryPermission::Denied, false, std::nullopt},
        {"cancelled", GalleryPermission::Granted, true, std::nullopt},
        {"unreadable", GalleryPermission::Granted, true, notes},
        {"gone", GalleryPermission::ShouldAsk, true, dataFolder() / "nothing-here.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::LogCapture log;
        gallery->permission = c.permission;
        // The overlay is put up first; otherwise finding it hidden at the end would prove nothing.
        ui->OpenLoading(true);
        panel->OnClickBtnLoadImages();
        EXPECT_EQ(gallery->last.title, "");
        EXPECT_EQ(gallery->last.mimeType, "image/*");
        EXPECT_THAT(log, Logged(HasSubstr("Permission result: ")));
        if (c.answer) {
            ASSERT_TRUE(gallery->Answer(c.file));
            if (c.file) {
                EXPECT_THAT(log, Logged(HasSubstr("Couldn't load texture from " + c.file->string())));
            }
        }
        Step();
        EXPECT_FALSE(LoadingShown());
        EXPECT_EQ(PlayerPrefs::GetInt("CustomSprite", 0), 0);
        EXPECT_EQ(faces->images, builtIn);
    }
    // A pick while one waits: the overlay goes, no second pick starts.
    gallery->permission = GalleryPermission::Granted;
    panel->OnClickBtnLoadImages();
    // The pick just started is left unanswered, so the next press meets a waiting one and must
    // leave this count as it is.
    const int picks = gallery->picks;
    ui->OpenLoading(true);
    panel->OnClickBtnLoadImages();
    EXPECT_EQ(gallery->picks, picks);
    EXPECT_FALSE(LoadingShown());
}

TEST_F(EventShopTest, AFailedCopyLeavesTheFaceAsItWas) {
    OpenShopLogged();
    testsupport::LogCapture log;
    // The source file does not exist, so the copy fails before anything may be stored: neither
    // flag, nor the list, nor the saved icon.
    EXPECT_FALSE(panel->SaveTexture("picture", dataFolder() / "missing.jpg"));
    EXPECT_THAT(log, Logged(HasSubstr("the custom face is unchanged")));
    EXPECT_EQ(PlayerPrefs::GetInt("CustomSprite", 0), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("EquipNextbot", -1), -1);
    EXPECT_EQ(faces->images, builtIn);
    EXPECT_FALSE(engine::Files::Exists("/SavedIcon.png"));
}

TEST_F(EventShopTest, TakingAFaceFromTheShopGivesUpThePictureAndItsEntry) {
    OpenShop();
    // Two pictures in a row show that a second save replaces the custom entry instead of adding
    // another.
    for (const char* name : {"a.jpg", "b.jpg"}) {
        const std::filesystem::path file = WritePicture(name);
        std::optional<std::string> picture = SaveSystem::LoadImage(file.string());
        ASSERT_TRUE(picture) << file;
        ASSERT_TRUE(panel->SaveTexture(*picture, file));
        EXPECT_EQ(faces->images.back(), *picture);
        EXPECT_EQ(panel->m_image->sprite, *picture);
    }
    EXPECT_EQ(faces->images.size(), builtIn.size() + 1) << "the second picture replaces the first";
    // The picture sits right behind the built-in faces, so its index equals their count: with ten
    // of them at 0 to 9 it would be 10.
    EXPECT_EQ(PlayerPrefs::GetInt("EquipNextbot", -1), static_cast<int>(builtIn.size()));

    ShopEventNextbotItem* face0 = FaceItem(0);
    ASSERT_NE(face0, nullptr);
    face0->OnClickBtnEquip();
    EXPECT_EQ(PlayerPrefs::GetInt("EquipNextbot", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CustomSprite", 0), 0);
    EXPECT_EQ(faces->images, builtIn);
    // The scene's binding ran the panel's Init: the upload button is back.
    EXPECT_TRUE(panel->btnUpload->gameObject()->activeSelf());
    EXPECT_FALSE(panel->btnRemove->gameObject()->activeSelf());
    // A stale Remove on the panel takes no built-in face with it.
    panel->OnClickBtnRemove();
    EXPECT_EQ(faces->images, builtIn);
}

TEST_F(EventShopTest, ThePictureFlagWithoutItsFileKeepsEveryBuiltInFace) {
    // The flags claim a picture but no icon file is stored, so the equipped index points one past
    // the end of the list.
    PlayerPrefs::SetInt("CustomSprite", 1);
    PlayerPrefs::SetInt("EquipNextbot", static_cast<int>(builtIn.size()));
    OpenShop();
    EXPECT_EQ(faces->images, builtIn) << "nothing to load at start";
    // The button follows the saved flag, not the list, so it can be pressed although no picture
    // was loaded.
    EXPECT_TRUE(panel->btnRemove->gameObject()->activeSelf());
    panel->OnClickBtnRemove();
    EXPECT_EQ(faces->images, builtIn);
    EXPECT_EQ(PlayerPrefs::GetInt("CustomSprite", 0), 0);
    // The fallback here is 0, so reading -1 shows that the value was really written.
    EXPECT_EQ(PlayerPrefs::GetInt("EquipNextbot", 0), -1);

    // The flag is set again to take the other way out: equipping a built-in face must not drop the
    // last entry either.
    PlayerPrefs::SetInt("CustomSprite", 1);
    ShopEventNextbotItem* face3 = FaceItem(3);
    ASSERT_NE(face3, nullptr);
    face3->EquipEventItem();
    EXPECT_EQ(faces->images, builtIn);
}

TEST_F(EventShopTest, ThePlayersNextBotWearsThePictureAfterARestart) {
    // File and flags are in place before the scene opens, which is what a restarted game would
    // find.
    ASSERT_TRUE(engine::Files::WriteAtomic("/SavedIcon.png", Jpeg()));
    PlayerPrefs::SetInt("CustomSprite", 1);
    PlayerPrefs::SetInt("EquipNextbot", static_cast<int>(builtIn.size()));
    OpenOffice();
    ASSERT_EQ(faces->images.size(), builtIn.size() + 1);
    const std::string picture = faces->images.back();
    auto* texture = engine::Assets::Load<engine::Texture2D>(picture);
    ASSERT_NE(texture, nullptr) << picture;
    // Four is the width of the test JPEG, so the entry leads to the stored picture and not to some
    // other texture.
    EXPECT_EQ(texture->width(), 4);
    Play(Role::NextBot);
    const auto& list = Level()->Characters();
    ASSERT_FALSE(list.empty());
    auto* face = list[0]->gameObject()->GetComponentInChildren<NextBotController>();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->Picture(), picture);
}

}  // namespace
