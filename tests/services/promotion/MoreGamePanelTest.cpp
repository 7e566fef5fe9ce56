// The more-games panel against hostile promotion answers from a server on 127.0.0.1, through
// the desktop web client: each case leaves a log line, keeps the stored list, writes nothing
// outside the data folder's AppPromotion and crashes nothing. Also the package names a file
// may take and the tile's store link.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/device/AppQuery.h"
#include "engine/device/DesktopHttp.h"
#include "engine/device/Registry.h"
#include "engine/device/TestAppQuery.h"
#include "engine/device/TestReachability.h"
#include "engine/device/TestUrlOpener.h"
#include "engine/scene/GameObject.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "services/promotion/MoreGamePanel.h"
#include "tests/engine/device/LoopbackServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldTest.h"

namespace {

using Json = nlohmann::json;
using ::testing::HasSubstr;
using testsupport::Logged;
namespace fs = std::filesystem;

// Drives the more-games panel and its tiles with the desktop web client against a loopback server
// that picks its reply by request path, then checks tiles, preferences, log and files. A panel
// test sets `answer`, points the panel at the server, builds a panel and steps frames until a log
// line or tile state appears. The panel's list and server address are static, and the device
// registry, preference store and data folder are global, so the fixture and the case loops reset
// what they change. Two plain tests at the end check package names and link text without a server.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fixed Version 1 and Id 7 show up in later checks: com.maker.a is cached in a file named
// com.maker.a7 and its saved version is 1.
Json App(const std::string& package, const std::string& creative,
         const std::string& url = "https://store.test/?id=x") {
    return {{"Version", 1},         {"Id", 7},           {"PackageName", package},
            {"Name", "A game"},     {"Description", ""}, {"Icon", ""},
            {"Bonus", ""},          {"Platform", 0},     {"Url", url},
            {"Creative", creative}, {"Type", 0}};
}
// The same text is served and later compared, character for character, with the stored preference.
std::string Answer(const Json& apps) {
    return Json{{"PackageName", "com.botchase.game"},
                {"Name", ""},
                {"Description", ""},
                {"Icon", ""},
                {"Bonus", ""},
                {"Platform", 0},
                {"Url", ""},
                {"App", apps}}
        .dump();
}

class MoreGamePanelTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::device::Registry::Reset();
        ASSERT_TRUE(server.running());
        fs::create_directories(folder / "data");
        ASSERT_TRUE(engine::DataFolder::Set(folder / "data"));
        ASSERT_TRUE(engine::PlayerPrefs::Open(folder / "data"));
        engine::device::DesktopHttpSettings settings;
        // The trickle case expects the words "no answer within 2 s", so a change here needs the
        // same change there.
        settings.totalTimeoutSeconds = 2;  // the trickling answer meets its limit soon
        engine::device::Registry::Set<engine::device::IHttp>(
            std::make_unique<engine::device::DesktopHttp>(settings));
        // Reports the network as up; the test of a stored list that does not parse swaps in one
        // that reports it down.
        engine::device::Registry::Set<engine::device::IReachability>(
            std::make_unique<engine::device::TestReachability>(true));
        engine::device::Registry::Set<engine::device::IAppQuery>(
            std::make_unique<engine::device::TestAppQuery>());
        auto opener = std::make_unique<engine::device::TestUrlOpener>();
        // The registry takes ownership in the next statement. This borrowed pointer lets a test
        // read the recorded addresses and is good until the registry is reset in TearDown.
        links = opener.get();
        engine::device::Registry::Set<engine::device::IUrlOpener>(std::move(opener));
        // The list is static and outlives any panel, so one loaded by an earlier test would
        // otherwise still be there.
        MoreGamePanel::ResetData();
        // A real PNG, so that decoding succeeds; its bytes are also what the cached file is
        // compared with.
        picture = ReadAll(fs::path(BOTCHASE_CONTENT_DIR) / "Pictures/Icons/Heart.png");
    }
    void TearDown() override {
        // Panels and tiles go first, while the device services, preferences and data folder are
        // still in place.
        engine::World::Get().Reset();
        engine::device::Registry::Reset();  // ends the web worker before the server goes
        server.Stop();
        MoreGamePanel::ResetData();
        MoreGamePanel::SetServerAddress("");
        engine::PlayerPrefs::Close();
        engine::DataFolder::Reset();
        WorldTest::TearDown();
    }

    // A panel of two tiles, each with its content group, icon, title and description.
    MoreGamePanel* MakePanel() {
        engine::GameObject* root = engine::GameObject::Create("MoreGamePanel");
        // Kept inactive until the tiles' fields and listGames are filled, so that the activation
        // at the end finds a complete panel.
        root->SetActive(false);
        MoreGamePanel* panel = root->AddComponent<MoreGamePanel>();
        panel->timeToLoadPromo = 0;
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* tile = engine::GameObject::Create("Tile", root->transform());
            // The content sits in a child group, so a tile can be active while its group is off.
            // The tests look at the group to see whether an app is shown, and at the tile itself
            // to see whether it is in use.
            engine::GameObject* group = engine::GameObject::Create("Content", tile->transform());
            AppInfoItem* item = tile->AddComponent<AppInfoItem>();
            item->gAds = group;
            item->Icon =
                engine::GameObject::Create("Icon", group->transform())->AddComponent<engine::ui::RawImage>();
            item->Name =
                engine::GameObject::Create("Name", group->transform())->AddComponent<engine::ui::Text>();
            item->Des =
                engine::GameObject::Create("Des", group->transform())->AddComponent<engine::ui::Text>();
            panel->listGames.push_back(item);
            // This appends, so a test that builds a second panel clears `tiles` first; otherwise
            // tiles[0] would still refer to the earlier panel.
            tiles.push_back(item);
        }
        root->SetActive(true);
        return panel;
    }
    // Steps frames, giving the web worker real time, until done() holds (at most 10 s).
    template <class F>
    bool Await(F&& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before the clock, so one that already holds returns true without
        // stepping a frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Every file the run left in the test's folder, outside the preference store.
    std::vector<std::string> FilesOutsideThePromotionFolder() {
        std::vector<std::string> out;
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            if (!entry.is_regular_file()) continue;
            const std::string rel = fs::relative(entry.path(), folder.path()).string();
            // Paths are relative to the temporary root. A picture saved under the package name
            // ../../x in data/AppPromotion/Image would land at data/x7, which matches neither
            // prefix and is reported.
            if (rel.starts_with("data/AppPromotion/") || rel.starts_with("data/prefs.db")) continue;
            out.push_back(rel);
        }
        return out;
    }
    bool AnyPictureCached() {
        const fs::path images = folder / "data/AppPromotion/Image";
        // The folder may not have been created, and is_empty throws on a missing path, so the
        // existence check comes first.
        return fs::exists(images) && !fs::is_empty(images);
    }

    // The handlers read `picture`, `answer` and `clipRequests`, which are declared after the
    // server and therefore destroyed before it. TearDown stops the server while they are still
    // alive; keep that call if the members are rearranged.
    engine::device::testing::LoopbackServer server{[this](httplib::Server& s) {
        // The answer of case NAME at /NAME/api/cross_promotion.
        s.Get(R"(/(\w+)/api/cross_promotion)", [this](const httplib::Request& req, httplib::Response& res) {
            // For /big/api/cross_promotion the name is "big". A name without a branch of its own,
            // such as "html" or "plain", gets the text in `answer` with status 200.
            const std::string name = req.matches[1].str();
            if (name == "big") {
                // 50 << 20 is 52,428,800 bytes, fifty times the 1,048,576 byte limit that the case
                // expects in the log.
                res.set_content(std::string(50u << 20, ' '), "application/json");
            } else if (name == "trickle") {
                // A byte every 100 ms for 60 s.
                res.set_chunked_content_provider(
                    "application/json", [](size_t offset, httplib::DataSink& sink) {
                        // The offset is the number of bytes sent so far, so 600 bytes at 100 ms
                        // each make the 60 s. Data keeps arriving all that time, so a timeout on
                        // silence alone would not end the request; a limit on the total time does.
                        if (offset >= 600) {
                            sink.done();
                            return true;
                        }
                        std::this_thread::sleep_for(std::chrono::milliseconds(100));
                        // The result of the write is passed on, so a client that has hung up can
                        // end the reply early.
                        return sink.write(" ", 1);
                    });
            } else if (name == "tofile") {
                res.set_redirect("file:///etc/passwd");
            } else if (name == "error") {
                // The body is still a valid list, so the status alone must make the panel refuse
                // it.
                res.status = 500;
                res.set_content(answer, "application/json");
            } else {
                res.set_content(answer, "application/json");
            }
        });
        s.Get("/picture.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(picture, "image/png");
        });
        s.Get("/text.png", [](const httplib::Request&, httplib::Response& res) {
            // Labelled as a PNG although the body is text, so the content type is no proof of a
            // picture.
            res.set_content("this is not a picture at all", "image/png");
        });
        // Promises the whole picture, sends half of it and hangs up.
        s.Get("/cut.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(picture.size(), "image/png",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         // The first call has offset 0 and sends half the bytes.
                                         // The next has an offset above 0, and returning false
                                         // drops the connection before the promised length is
                                         // reached.
                                         if (offset > 0) return false;
                                         sink.write(picture.data(), picture.size() / 2);
                                         return true;
                                     });
        });
        s.Get("/clip.mp4", [this](const httplib::Request&, httplib::Response& res) {
            ++clipRequests;
            // These bytes are no playable clip; the video test checks the logged address, the
            // saved file and the request count, not decoded frames.
            res.set_content(std::string(4096, 'v'), "video/mp4");
        });
        s.Get("/moved.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
    }};
    testsupport::TempFolder folder;
    std::string picture;
    // Set this before the panel sends its request: the handlers read it while the server is
    // replying.
    std::string answer;  // what the plain cases answer
    // Atomic because httplib runs handlers on its own threads while the test reads the count.
    std::atomic<int> clipRequests{0};
    std::vector<engine::Ref<AppInfoItem>> tiles;
    engine::device::TestUrlOpener* links = nullptr;
};

// Each case first stores a valid list of one app, com.maker.stored, and then serves a reply that
// cannot be used. The panel has to give the reason in the log, fall back to the stored list and
// leave the preference unchanged.
TEST_F(MoreGamePanelTest, AHostileAnswerKeepsTheStoredListAndLeavesALogLine) {
    const std::string stored = Answer(Json::array({App("com.maker.stored", server.Url("/picture.png"))}));
    struct Case {
        const char* name;
        std::string body;
        const char* logged;
    };
    // The name is also the first part of the request path. So "error", "big", "trickle" and
    // "tofile" reach their own branches in the server, while the other cases are answered with
    // their body.
    const Case cases[] = {
        {"html", "<html><body>Service unavailable</body></html>", "the text is not JSON"},
        {"truncated", stored.substr(0, stored.size() / 2), "the text is not JSON"},
        {"notobject", "[1, 2, 3]", "the JSON is not an object"},
        {"wrongtype", R"({"PackageName": "x", "App": "all of them"})", "a field has the wrong type"},
        {"wrongfield", Answer(Json::array({{{"PackageName", "com.maker.a"}, {"Version", "one"}}})),
         "a field has the wrong type"},
        {"badtype", Answer(Json::array({{{"PackageName", "com.maker.a"}, {"Type", 9}}})),
         "unknown creative type"},
        {"error", Answer(Json::array({App("com.maker.fresh", server.Url("/picture.png"))})),
         "HTTP status 500"},
        {"big", "", "larger than 1048576 bytes"},
        {"trickle", "", "no answer within 2 s"},
        {"tofile", "", "a redirect to a non-http(s) address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World::Get().Reset();
        tiles.clear();
        // Without this the list loaded in the previous case would still be in memory, and the
        // check that the stored list is loaded would prove nothing.
        MoreGamePanel::ResetData();
        engine::PlayerPrefs::SetString(MoreGamePanel::kCacheKey, stored);
        answer = c.body;
        MoreGamePanel::SetServerAddress(server.Url(std::string("/") + c.name));
        testsupport::LogCapture log;
        MakePanel();
        // Waits for words common to these failures, not for the reason itself, so a wrong reason
        // fails in the next check instead of running into the 10 s limit.
        ASSERT_TRUE(Await([&] { return log.Count("the promotion request") > 0; })) << log.All();
        EXPECT_THAT(log, Logged(HasSubstr(c.logged)));
        EXPECT_THAT(log, Logged(HasSubstr("using the stored list")));
        EXPECT_EQ(engine::PlayerPrefs::GetString(MoreGamePanel::kCacheKey), stored)
            << "the stored list is kept";
        ASSERT_TRUE(MoreGamePanel::data.has_value()) << "the stored list is loaded";
        ASSERT_EQ(MoreGamePanel::data->App.size(), 1u);
        EXPECT_EQ(MoreGamePanel::data->App[0].PackageName, "com.maker.stored");
        EXPECT_EQ(tiles[0]->config.PackageName, "com.maker.stored");
        EXPECT_TRUE(FilesOutsideThePromotionFolder().empty());
    }
}

// Here the list is well formed and only its single app is unusable. Unlike in the test above, the
// answer therefore replaces the stored list, and the refusal shows at the tile.
TEST_F(MoreGamePanelTest, HostileAppsAreSkippedOrStayHiddenAndNothingIsWrittenOutsideTheFolder) {
    struct Case {
        const char* name;
        Json app;
        const char* logged;
    };
    const std::string good = server.Url("/picture.png");
    // The first four are refused for their package name and the next three for the scheme of their
    // picture address. The last three start from an ordinary http address and fail in the
    // download: half a file, text in place of a picture, and a redirect to a file address.
    const Case cases[] = {
        {"climbing package", App("../../x", good), "not a plain package id"},
        {"package with a slash", App("a/b", good), "not a plain package id"},
        {"absolute package", App("/abs", good), "not a plain package id"},
        {"dot dot package", App("..", good), "not a plain package id"},
        {"file creative", App("com.maker.a", "file:///etc/passwd"), "has no http(s) picture address"},
        {"intent creative", App("com.maker.a", "intent://scan/#Intent;scheme=zxing;end"),
         "has no http(s) picture address"},
        {"script creative", App("com.maker.a", "javascript:alert(1)"), "has no http(s) picture address"},
        {"creative cut off", App("com.maker.a", server.Url("/cut.png")), "nothing was cached"},
        {"creative not a picture", App("com.maker.a", server.Url("/text.png")), "nothing was cached"},
        {"creative redirected to a file", App("com.maker.a", server.Url("/moved.png")),
         "a redirect to a non-http(s) address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World::Get().Reset();
        tiles.clear();
        MoreGamePanel::ResetData();
        answer = Answer(Json::array({c.app}));
        MoreGamePanel::SetServerAddress(server.Url("/plain"));
        testsupport::LogCapture log;
        MakePanel();
        ASSERT_TRUE(Await([&] { return log.Count(c.logged) > 0; })) << log.All();
        EXPECT_EQ(engine::PlayerPrefs::GetString(MoreGamePanel::kCacheKey), answer)
            << "a good answer is stored";
        EXPECT_NE(tiles[0]->nowState, AppInfoItem::State::Playing);
        // activeInHierarchy is false when the group or any parent is off, so the check holds both
        // for a tile left unused and for one whose content stays hidden.
        EXPECT_FALSE(tiles[0]->gAds->activeInHierarchy()) << "the tile shows nothing";
        EXPECT_FALSE(tiles[1]->gameObject()->activeSelf()) << "one app fills one tile";
        EXPECT_FALSE(AnyPictureCached());
        // com.maker.a is the package of the picture cases. The default 0 means that no version was
        // saved, so a picture that never arrived is not recorded as fetched.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("TovaskPromoVersion_com.maker.a", 0), 0);
        EXPECT_TRUE(FilesOutsideThePromotionFolder().empty());
    }
}

TEST_F(MoreGamePanelTest, APictureIsShownCachedAndItsLinkOpenedOnlyWhenItIsAWebAddress) {
    // The third entry repeats the package of the first. Dropping it leaves two apps for the two
    // tiles, so neither app fills both.
    answer = Answer(Json::array({App("com.maker.a", server.Url("/picture.png"), "https://store.test/?id=a"),
                                 App("com.maker.b", server.Url("/picture.png"), "javascript:alert(1)"),
                                 App("com.maker.a", server.Url("/picture.png"))}));
    MoreGamePanel::SetServerAddress(server.Url("/plain"));
    testsupport::LogCapture log;
    MakePanel();
    ASSERT_TRUE(Await([&] {
        return tiles[0]->nowState == AppInfoItem::State::Playing &&
               tiles[1]->nowState == AppInfoItem::State::Playing;
    })) << log.All();
    EXPECT_THAT(log, Logged(HasSubstr("com.maker.a is listed twice; shown once")));
    // Which app lands in which tile is left open; the test only needs them to differ.
    EXPECT_NE(tiles[0]->config.PackageName, tiles[1]->config.PackageName);
    EXPECT_TRUE(tiles[0]->gAds->activeSelf());
    EXPECT_EQ(tiles[0]->Icon->texture, tiles[0]->PictureName());
    // The file name is the package followed by the Id, com.maker.a and 7, without an extension.
    EXPECT_EQ(ReadAll(folder / "data/AppPromotion/Image/com.maker.a7"), picture);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TovaskPromoVersion_com.maker.a", 0), 1);
    for (const engine::Ref<AppInfoItem>& tile : tiles)
        tile->OnOpenButtonClick();
    // Both tiles were tapped but one address was opened, as com.maker.b has a script link. The Url
    // already carries a query, so the added parts are joined with "&".
    EXPECT_EQ(links->urls, std::vector<std::string>{"https://store.test/?id=a&c=com.botchase.game&af_adset="
                                                    "EndGame_SceneLevel&af_ad=Image"});
    EXPECT_THAT(log, Logged(HasSubstr("the link of com.maker.b is not an http(s) address; not opened")));
}

TEST_F(MoreGamePanelTest, AVideoStreamsFirstThenPlaysFromItsFile) {
    Json video = App("com.maker.v", server.Url("/clip.mp4"));
    // Type 2 makes the tile treat Creative as a video. Its file goes to the Video folder as the
    // package name plus .mp4, without the Id that picture files carry.
    video["Type"] = 2;
    Json broken = App("com.maker.w", "javascript:alert(1)");
    broken["Type"] = 2;
    answer = Answer(Json::array({video, broken}));
    MoreGamePanel::SetServerAddress(server.Url("/plain"));
    testsupport::LogCapture log;
    MakePanel();
    // Finds the tile by package, since the order of the apps is not fixed. It gives null until the
    // list has reached the tiles, so the waits test the pointer before using it.
    auto videoTile = [&]() -> AppInfoItem* {
        for (const engine::Ref<AppInfoItem>& t : tiles)
            if (t->config.PackageName == "com.maker.v") return t.get();
        return nullptr;
    };
    ASSERT_TRUE(Await([&] {
        return videoTile() && videoTile()->nowState == AppInfoItem::State::Playing &&
               fs::exists(folder / "data/AppPromotion/Video/com.maker.v.mp4");
    })) << log.All();
    EXPECT_THAT(log, Logged(HasSubstr("VideoPlayer: playing " + server.Url("/clip.mp4"))));
    EXPECT_TRUE(videoTile()->Icon->texture.starts_with("video:"));
    // The saved version gets a wait of its own because it may follow the appearance of the file by
    // some frames.
    ASSERT_TRUE(Await([&] { return engine::PlayerPrefs::GetInt("TovaskPromoVersion_com.maker.v", 0) == 1; }));
    EXPECT_THAT(log, Logged(HasSubstr("com.maker.w has no http(s) video address")));
    for (const engine::Ref<AppInfoItem>& t : tiles)
        if (t->config.PackageName == "com.maker.w") {
            EXPECT_FALSE(t->gAds->activeSelf());
        }

    // A panel of a later run plays the kept file.
    engine::World::Get().Reset();
    tiles.clear();
    // Only the list in memory is dropped. The preferences and the downloaded file stay, as they
    // would between two runs.
    MoreGamePanel::ResetData();
    // Clears the lines of the first panel, so the checks below see only what the second one logs.
    log.Clear();
    MakePanel();
    ASSERT_TRUE(Await([&] { return videoTile() && videoTile()->nowState == AppInfoItem::State::Playing; }))
        << log.All();
    EXPECT_THAT(log, Logged(HasSubstr("VideoPlayer: playing file://" +
                                      (folder / "data/AppPromotion/Video/com.maker.v.mp4").string())));
    EXPECT_EQ(clipRequests.load(), 1)
        << "downloaded once (the stand-in only names the stream), then played from the file";
}

// With the stored text cut off in mid-object and the network down, the panel's built-in
// PromoteDefault is the only list left to load.
TEST_F(MoreGamePanelTest, AStoredListThatDoesNotParseCountsAsNone) {
    engine::PlayerPrefs::SetString(MoreGamePanel::kCacheKey, "{\"App\": [{\"PackageName\": ");
    // Replaces the service from SetUp, and must do so before the panel is activated.
    engine::device::Registry::Set<engine::device::IReachability>(
        std::make_unique<engine::device::TestReachability>(false));
    testsupport::LogCapture log;
    // Built by hand because MakePanel activates its panel before returning, which would be too
    // late to set PromoteDefault.
    engine::GameObject* root = engine::GameObject::Create("Panel");
    root->SetActive(false);
    MoreGamePanel* panel = root->AddComponent<MoreGamePanel>();
    panel->PromoteDefault = Answer(Json::array({App("com.maker.default", "javascript:x")}));
    root->SetActive(true);
    // One frame is enough, as there is no reply to wait for.
    Step();
    EXPECT_THAT(log, Logged(HasSubstr("a promotion list does not parse (the text is not JSON)")));
    ASSERT_TRUE(MoreGamePanel::data.has_value());
    EXPECT_EQ(MoreGamePanel::data->App.at(0).PackageName, "com.maker.default");
    EXPECT_EQ(server.requests(), 0) << "offline: no request";
}

TEST(PromotionNames, PackagesKeptAndRefused) {
    struct Case {
        const char* package;
        bool kept;
    };
    // Kept names start with a letter and go on with letters, digits, underscores or dots. "a..b"
    // passes because its dots stand inside a single name, while ".." alone is refused.
    const Case cases[] = {
        {"com.maker.game", true}, {"Game_2", true},     {"a..b", true},        {"", false},
        {"../../x", false},       {"a/b", false},       {"/abs", false},       {"..", false},
        {"1com.maker", false},    {"com maker", false}, {"com\\maker", false}, {"com.maker%2F", false},
        {"_hidden", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPromotablePackage(c.package), c.kept) << c.package;
    // The longest accepted name has 100 characters; one more is refused.
    EXPECT_TRUE(IsPromotablePackage(std::string(100, 'a')));
    EXPECT_FALSE(IsPromotablePackage(std::string(101, 'a')));
}

TEST(PromotionNames, TheLinkText) {
    PromotionConfig app;
    app.Url = "https://store.test/app?id=com.maker.a";
    app.Type = CreativeType::Video;
    EXPECT_EQ(
        PromotionLink(app, "com.botchase.game", TypeMoreGamePanel::Pause_SceneLevel),
        "https://store.test/app?id=com.maker.a&c=com.botchase.game&af_adset=Pause_SceneLevel&af_ad=Video");
    app.Type = CreativeType::Image;
    EXPECT_EQ(
        PromotionLink(app, "com.botchase.game", TypeMoreGamePanel::EndGame_SceneLevel),
        "https://store.test/app?id=com.maker.a&c=com.botchase.game&af_adset=EndGame_SceneLevel&af_ad=Image");
    // A refused Url yields an empty link. The last one has an accepted scheme and is refused for
    // its space alone.
    for (const char* refused : {"file:///etc/passwd", "intent://x#Intent;end", "javascript:alert(1)",
                                "market://details?id=x", "", "https://store.test/a b"}) {
        app.Url = refused;
        EXPECT_EQ(PromotionLink(app, "com.botchase.game", TypeMoreGamePanel::SceneMainHome), "") << refused;
    }
}

}  // namespace
