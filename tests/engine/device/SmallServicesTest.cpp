/*
 * Checks the small desktop device services by fetching them from the registry, acting on them as a
 * game or window would, and reading back their answers, counters and log lines. Answers to gallery
 * picks are queued and arrive on the next Step. The content root, the desktop settings and the
 * registry are shared by the whole process. A test that changes app.json or the settings therefore
 * calls Registry::Reset before the next Get, and puts the settings back to their defaults at its
 * end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/device/AppInfo.h"
#include "engine/device/AppQuery.h"
#include "engine/device/DesktopServices.h"
#include "engine/device/GalleryPicker.h"
#include "engine/device/Registry.h"
#include "engine/device/ReviewPrompt.h"
#include "engine/device/UrlOpener.h"
#include "engine/scene/Content.h"
#include "tests/engine/device/DeviceTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::LogCapture;
using testsupport::LoggedAtLeast;

namespace engine::device {
namespace {

using testing::DeviceTest;
namespace fs = std::filesystem;

// Points the content root at an empty temporary folder, so a test sees only the settings file it
// writes itself. Pictures live in a second folder, apart from the content.
class SmallServicesTest : public DeviceTest {
  protected:
    // The old root is read before SetRoot replaces it, because TearDown needs it.
    void SetUp() override {
        DeviceTest::SetUp();
        savedContentRoot = Content::Root();
        Content::SetRoot(content.path());
    }
    // The root is put back while the temporary folder still exists; the folder members are
    // destroyed only after TearDown.
    void TearDown() override {
        Content::SetRoot(savedContentRoot);
        DeviceTest::TearDown();
    }
    // Binary mode keeps the bytes as given on every platform. The stream is a temporary, so the
    // file is closed and complete before the path is returned, and an existing file of that name
    // is replaced.
    fs::path WriteFile(const fs::path& dir, const std::string& name, const std::string& text) {
        fs::create_directories(dir);
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }

    testsupport::TempFolder content;
    testsupport::TempFolder pictures;
    fs::path savedContentRoot;
};

// The desktop has no gallery, so a pick stays open until OfferFile brings a fitting file.
// OfferFile returns whether the file was taken.
TEST_F(SmallServicesTest, GalleryPickIsTheNextPictureDroppedOnTheWindow) {
    // The upper-case extension checks that letter case does not matter. The content is no real
    // picture, so acceptance does not depend on the bytes.
    fs::path face = WriteFile(pictures.path(), "face.PNG", "png bytes");
    fs::path notes = WriteFile(pictures.path(), "notes.txt", "text");
    DesktopGalleryPicker& picker = dynamic_cast<DesktopGalleryPicker&>(Registry::Get<IGalleryPicker>());
    EXPECT_FALSE(picker.OfferFile(face));  // nobody asked yet

    std::vector<std::optional<fs::path>> answers;
    picker.Pick({}, [&](const std::optional<fs::path>& f) { answers.push_back(f); });
    EXPECT_TRUE(picker.Picking());
    // A wrong type, a missing file and a folder are each refused, and none of them ends the pick.
    EXPECT_FALSE(picker.OfferFile(notes));
    EXPECT_FALSE(picker.OfferFile(pictures.path() / "gone.png"));
    EXPECT_FALSE(picker.OfferFile(pictures.path()));
    EXPECT_TRUE(picker.Picking());
    // Taking the file ends the pick at once, while the callback waits for the next Step.
    EXPECT_TRUE(picker.OfferFile(face));
    EXPECT_FALSE(picker.Picking());
    EXPECT_TRUE(answers.empty()) << "answered inside the call";
    Step();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], face);

    // A second pick replaces a waiting one, which hears a cancel; Cancel answers nullopt.
    picker.Pick({}, [&](const std::optional<fs::path>& f) { answers.push_back(f ? *f : fs::path("first")); });
    // Each callback writes its own name when it gets no file, so the list shows who was cancelled
    // and in what order: first by being replaced, then second by Cancel.
    picker.Pick({},
                [&](const std::optional<fs::path>& f) { answers.push_back(f ? *f : fs::path("second")); });
    picker.Cancel();
    Step();
    EXPECT_EQ(answers, (std::vector<std::optional<fs::path>>{face, fs::path("first"), fs::path("second")}));

    // An answer still queued when the service goes is dropped.
    picker.Pick({}, [&](const std::optional<fs::path>&) { answers.push_back(std::nullopt); });
    // The file is accepted, so its answer is now queued. If it survived the reset, the callback
    // would add a fourth entry to the list.
    picker.OfferFile(face);
    Registry::Reset();
    Step();
    EXPECT_EQ(answers.size(), 3u);
}

// Covers the three ways a pick can be settled: a dropped file, a file fixed in advance, and no
// source at all.
TEST_F(SmallServicesTest, GalleryPicksAnswerThePermissionAndFollowTheProgramsSettings) {
    fs::path face = WriteFile(pictures.path(), "face.jpg", "jpeg bytes");
    fs::path notes = WriteFile(pictures.path(), "notes.txt", "text");
    std::vector<std::optional<fs::path>> answers;
    // All the picks share this callback, so the one list also records the order of their answers.
    auto keep = [&](const std::optional<fs::path>& f) { answers.push_back(f); };

    // A window: the pick waits for a drop of the asked type; a file of another type is taken
    // when the pick asks for any type.
    DesktopGalleryPicker window;
    // The permission is the return value of Pick itself; only the file comes through the callback.
    EXPECT_EQ(window.Pick({.title = "Your face", .mimeType = "image/*"}, keep), GalleryPermission::Granted);
    EXPECT_EQ(window.LastRequest().title, "Your face");
    EXPECT_FALSE(window.OfferFile(notes));
    window.Cancel();
    window.Pick({.title = "", .mimeType = "*/*"}, keep);
    EXPECT_TRUE(window.OfferFile(notes));

    // --gallery-pick: every pick answers the file, whatever it is; headless without it: none.
    DesktopGalleryPicker flagged({.answer = face, .waitForDrop = true});
    flagged.Pick({}, keep);
    EXPECT_FALSE(flagged.Picking());
    DesktopGalleryPicker headless({.answer = std::nullopt, .waitForDrop = false});
    headless.Pick({}, keep);
    EXPECT_FALSE(headless.Picking());
    Step();
    EXPECT_EQ(answers, (std::vector<std::optional<fs::path>>{std::nullopt, notes, face, std::nullopt}));

    // The program's settings reach the registry's picker.
    ConfigureDesktopServices({.galleryPick = face.string(), .headless = true});
    Registry::Reset();
    answers.clear();
    Registry::Get<IGalleryPicker>().Pick({}, keep);
    Step();
    EXPECT_EQ(answers, (std::vector<std::optional<fs::path>>{face}));
    // The settings outlive a registry reset, so they must be emptied by hand or later tests would
    // get this picture too.
    ConfigureDesktopServices({});
    Registry::Reset();
}
// Reads the identity first without a settings file, then with a good one, then with several broken
// ones.
TEST_F(SmallServicesTest, AppIdentityComesFromTheContentSettingsOrDefaults) {
    // The temporary content folder has no app.json yet, so the fields come from a default
    // AppIdentity.
    EXPECT_EQ(Registry::Get<IAppInfo>().Identity().packageId, AppIdentity{}.packageId);
    EXPECT_EQ(Registry::Get<IAppInfo>().Identity().platform, "desktop");

    // productName is left out on purpose: a missing field keeps its default while the others are
    // taken from the file.
    WriteFile(content.path() / "settings", "app.json",
              R"({"packageId": "com.botchase.game", "versionCode": 20015, "versionName": "1.0.15",
                  "storeUrl": "market://details?id=com.botchase.game"})");
    Registry::Reset();
    const AppIdentity& id = Registry::Get<IAppInfo>().Identity();
    EXPECT_EQ(id.versionCode, 20015);
    EXPECT_EQ(id.versionName, "1.0.15");
    EXPECT_EQ(id.storeUrl, "market://details?id=com.botchase.game");
    EXPECT_EQ(id.productName, AppIdentity{}.productName);

    struct Case {
        const char* text;
        const char* warning;
    };
    // Each text is paired with a piece of the warning it must cause. The first one breaks off
    // after a valid packageId, and even that value must not be used.
    const Case broken[] = {
        {R"({"packageId": "com.x", )", "ignored"},
        {R"([1])", "not a JSON object"},
        {R"({"versionCode": "20015", "versionName": 3})", "versionCode"},
        {R"({"adsAppKey": "s3cr3t-value", "packageId": ""})", "looks like a secret"},
        {R"({"colour": "red"})", "unknown field colour"},
    };
    for (const Case& c : broken) {
        SCOPED_TRACE(c.text);
        WriteFile(content.path() / "settings", "app.json", c.text);
        Registry::Reset();
        // The capture starts before Get, because the warnings come out while the identity is being
        // fetched.
        LogCapture log;
        const AppIdentity& got = Registry::Get<IAppInfo>().Identity();
        EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, HasSubstr(c.warning))));
        // The warning may name the suspicious field but must not print its value, and with Trace
        // as the lowest level this covers quieter lines too.
        EXPECT_THAT(log.lines(), Not(Contains(LoggedAtLeast(LogLevel::Trace, HasSubstr("s3cr3t")))));
        // A wrong type or an empty packageId counts as not given: "20015" as text does not become
        // a versionCode.
        EXPECT_EQ(got.packageId, AppIdentity{}.packageId);
        EXPECT_EQ(got.versionCode, AppIdentity{}.versionCode);
        EXPECT_EQ(got.versionName, AppIdentity{}.versionName);
    }
}

// Opening links, asking for apps and requesting reviews have no outside effect to look at here, so
// the test reads the counters, the last link and the log.
TEST_F(SmallServicesTest, LinksInstalledAppsAndReviewPromptsAreObservableOnTheDesktop) {
    LogCapture log;
    auto& opener = dynamic_cast<DesktopUrlOpener&>(Registry::Get<IUrlOpener>());
    EXPECT_TRUE(opener.Open("market://details?id=com.botchase.game"));
    // The two refused links must leave lastUrl and the count as the good link set them.
    EXPECT_FALSE(opener.Open(""));
    EXPECT_FALSE(opener.Open("no scheme here"));
    EXPECT_EQ(opener.lastUrl(), "market://details?id=com.botchase.game");
    EXPECT_EQ(opener.opened(), 1);
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(
                                 LogLevel::Info, HasSubstr("open market://details?id=com.botchase.game"))));

    auto& apps = dynamic_cast<DesktopAppQuery&>(Registry::Get<IAppQuery>());
    EXPECT_FALSE(apps.IsInstalled("com.other.game"));
    apps.SetInstalled("com.other.game", true);
    EXPECT_TRUE(apps.IsInstalled("com.other.game"));
    // The whole id has to match; a leading part of an installed id is not enough.
    EXPECT_FALSE(apps.IsInstalled("com.other"));
    apps.SetInstalled("com.other.game", false);
    EXPECT_FALSE(apps.IsInstalled("com.other.game"));

    auto& review = dynamic_cast<DesktopReviewPrompt&>(Registry::Get<IReviewPrompt>());
    // Two requests in a row are counted separately, not merged into one.
    review.Request();
    review.Request();
    EXPECT_EQ(review.requests(), 2);
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Info, HasSubstr("review prompt"))));
}

}  // namespace
}  // namespace engine::device

namespace engine::device {
namespace {

// Only plain package ids may name a file or a saved key.
TEST(PlainPackageIdTest, KeepsPlainIdsAndRefusesPathsAndOddCharacters) {
    // One letter plus 99 more makes exactly 100 characters, the longest id kept; one more
    // character is refused below.
    const std::string longest = "a" + std::string(99, 'b');
    struct Case {
        std::string id;
        bool kept;
    };
    // An id starts with a letter and goes on with ASCII letters, digits, dots and underscores. A
    // single part such as "a" is enough here, unlike in IsPackageId. Slashes, backslashes, colons
    // and leading dots are refused because they mean something in a path.
    const Case cases[] = {
        {"com.botchase.game", true},
        {"a", true},
        {"Com_Other.Game7", true},
        {longest, true},
        {longest + "c", false},
        {"", false},
        {"../../x", false},
        {"a/b", false},
        {"/abs", false},
        {"..", false},
        {".hidden", false},
        {"7up.game", false},
        {"_x", false},
        {"a b", false},
        {"a\\b", false},
        {"a:b", false},
        {"caf\xc3\xa9", false},
        {"a\nb", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPlainPackageId(c.id), c.kept) << c.id;
}

// --installed: what the desktop's app question answers, also after the registry is reset.
TEST(DesktopServicesTest, InstalledPackagesAreWhatTheDesktopAppQueryAnswers) {
    // This test has no fixture, so it resets the registry itself to get an app query that knows
    // the new list.
    ConfigureDesktopServices({.adsFill = std::nullopt, .offline = false, .installed = {"com.a.b"}});
    Registry::Reset();
    EXPECT_TRUE(Registry::Get<IAppQuery>().IsInstalled("com.a.b"));
    EXPECT_FALSE(Registry::Get<IAppQuery>().IsInstalled("com.a.c"));
    // Emptying the settings and resetting again undoes the change for later tests; the last check
    // proves that the package is forgotten.
    ConfigureDesktopServices({});
    Registry::Reset();
    EXPECT_FALSE(Registry::Get<IAppQuery>().IsInstalled("com.a.b"));
}

}  // namespace
}  // namespace engine::device
