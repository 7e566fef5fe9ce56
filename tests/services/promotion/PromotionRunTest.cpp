// The game program against a promotion server on 127.0.0.1: the pause screen's more-games
// panel asks for the list once, shows the apps that are not installed with their pictures,
// opens a tile's store link when tapped, fills from the stored list in an offline run and
// downloads a picture again when its version rises.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

#include "engine/render/Texture.h"
#include "tests/engine/device/LoopbackServer.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbRun.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The promotion service: three apps, each with a picture of the game's own content.
class PromotionServer {
  public:
    PromotionServer()
        : server_([this](httplib::Server& s) {
              s.Get("/api/cross_promotion", [this](const httplib::Request& req, httplib::Response& res) {
                  Count("answer");
                  {
                      std::lock_guard lock(mutex_);
                      query_ = "PackageName=" + req.get_param_value("PackageName") +
                               "&Platform=" + req.get_param_value("Platform");
                  }
                  res.set_content(Answer(), "application/json");
              });
              s.Get(R"(/pictures/(\w+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
                  Count(req.matches[1].str());
                  res.set_content(picture_, "image/png");
              });
          }) {
        picture_ = ReadAll(fs::path(BOTCHASE_CONTENT_DIR) / "Pictures/Icons/Heart.png");
    }

    std::string Answer() const {
        Json apps = Json::array();
        int id = 0;
        for (const char* name : {"alpha", "beta", "gamma"}) {
            ++id;
            apps.push_back({{"Version", version.load()},
                            {"Id", id},
                            {"PackageName", std::string("com.maker.") + name},
                            {"Name", std::string("Game ") + name},
                            {"Description", "A game of the same maker"},
                            {"Icon", ""},
                            {"Bonus", ""},
                            {"Platform", 0},
                            {"Url", std::string("https://store.test/app?id=com.maker.") + name},
                            {"Creative", server_.Url(std::string("/pictures/") + name + ".png")},
                            {"Type", 0}});
        }
        return Json{{"PackageName", "com.botchase.game"},
                    {"Name", "Botchase"},
                    {"Description", ""},
                    {"Icon", ""},
                    {"Bonus", ""},
                    {"Platform", 0},
                    {"Url", ""},
                    {"App", apps}}
            .dump();
    }
    int Requests(const std::string& what) {
        std::lock_guard lock(mutex_);
        return counts_[what];
    }
    std::string Query() {
        std::lock_guard lock(mutex_);
        return query_;
    }
    std::string Url() const { return server_.Url(""); }
    bool running() const { return server_.running(); }

    std::atomic<int> version{1};

  private:
    void Count(const std::string& what) {
        std::lock_guard lock(mutex_);
        ++counts_[what];
    }
    std::mutex mutex_;
    std::map<std::string, int> counts_;
    std::string query_;
    std::string picture_;
    engine::device::testing::LoopbackServer server_;
};

// The packages whose pictures a run showed, and the store links it opened.
std::multiset<std::string> Shown(const std::string& out) {
    std::multiset<std::string> shown;
    std::regex line("AppInfoItem: showing the picture of ([\\w.]+)");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
        shown.insert((*it)[1].str());
    return shown;
}

class PromotionRun : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server.running()); }
    // A headless run that pauses a match and stays on the pause screen for a while (frames
    // do not wait for the network: the paused time gives the answers time to come).
    testsupport::RunResult Run(const std::string& flags, const std::string& script = kTapTiles) {
        std::ofstream(folder / "script.json") << script;
        return testsupport::RunProgram(
            "--headless --log info --seconds 300 --installed com.maker.beta --data '" + data().string() +
            "' --content '" BOTCHASE_CONTENT_DIR "' --script '" + (folder / "script.json").string() + "' " +
            flags);
    }
    static constexpr const char* kTapTiles = R"([
        {"at": 0.5, "tap": "PopupGDPR/BtnAgree"},
        {"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"},
        {"at": 11.0, "tap": "UiController/PauseButton"},
        {"at": 100.0, "tap": "UiController/UIPauseGame/MoreGamePanel/Tile1"},
        {"at": 200.0, "tap": "UiController/UIPauseGame/MoreGamePanel/Tile2"}])";
    // Offline the no-internet notice covers the screen from its check at 10 s: the network
    // comes back for the check at 20 s, which hides it, and goes again before the pause.
    static constexpr const char* kPauseOffline = R"([
        {"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"},
        {"at": 12.0, "network": true},
        {"at": 20.5, "network": false},
        {"at": 21.0, "tap": "UiController/PauseButton"}])";
    fs::path data() const { return folder / "data"; }
    Json Saved() {
        testsupport::RunResult dump =
            testsupport::RunProgram("--prefs-dump --log off --data '" + data().string() + "'");
        return Json::parse(dump.out, nullptr, false);
    }

    testsupport::TempFolder folder;
    PromotionServer server;
};

TEST_F(PromotionRun, ShowsTheAppsNotInstalledOpensALinkThenFillsOfflineAndRefreshesOnAVersionRise) {
    const std::string online = "--promo-server " + server.Url();
    testsupport::RunResult first = Run(online);
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_EQ(first.out.find("script: "), std::string::npos) << first.out;
    EXPECT_EQ(server.Requests("answer"), 1) << "one request per run";
    EXPECT_EQ(server.Query(), "PackageName=com.botchase.game&Platform=0");
    EXPECT_EQ(server.Requests("beta"), 0) << "an installed app is not promoted";
    EXPECT_EQ(server.Requests("alpha"), 1);
    EXPECT_EQ(server.Requests("gamma"), 1);
    // Each fill binds both tiles, never one app twice.
    std::regex fill("tiles bound to ([\\w.]+), ([\\w.]+)");
    int fills = 0;
    for (auto it = std::sregex_iterator(first.out.begin(), first.out.end(), fill);
         it != std::sregex_iterator(); ++it, ++fills)
        EXPECT_NE((*it)[1].str(), (*it)[2].str()) << (*it)[0].str();
    EXPECT_GE(fills, 1) << first.out;
    std::multiset<std::string> shown = Shown(first.out);
    EXPECT_GE(shown.count("com.maker.alpha"), 1u) << first.out;
    EXPECT_GE(shown.count("com.maker.gamma"), 1u) << first.out;
    EXPECT_EQ(shown.count("com.maker.beta"), 0u);
    // Both taps opened a store link of a promoted app, with our package and the panel's place.
    std::regex link(
        "DesktopUrlOpener: open https://store\\.test/app\\?id=com\\.maker\\.(alpha|gamma)"
        "&c=com\\.botchase\\.game&af_adset=EndGame_SceneLevel&af_ad=Image");
    EXPECT_EQ(
        std::distance(std::sregex_iterator(first.out.begin(), first.out.end(), link), std::sregex_iterator()),
        2)
        << first.out;
    EXPECT_EQ(ReadAll(data() / "AppPromotion/Image/com.maker.alpha1"),
              ReadAll(fs::path(BOTCHASE_CONTENT_DIR) / "Pictures/Icons/Heart.png"));
    EXPECT_TRUE(fs::exists(data() / "AppPromotion/Image/com.maker.gamma3"));
    EXPECT_FALSE(fs::exists(data() / "AppPromotion/Image/com.maker.beta2"));
    Json saved = Saved();
    EXPECT_EQ(saved["TovaskPromoJsonCache"]["value"], server.Answer());
    EXPECT_EQ(saved["TovaskPromoVersion_com.maker.alpha"]["value"], 1);
    EXPECT_EQ(saved["TovaskPromoVersion_com.maker.gamma"]["value"], 1);

    // Offline, and with no server named: the stored list and the cached pictures, no request.
    testsupport::RunResult offline = Run("--offline", kPauseOffline);
    ASSERT_EQ(offline.exitCode, 0) << offline.out;
    EXPECT_EQ(server.Requests("answer"), 1);
    EXPECT_EQ(server.Requests("alpha") + server.Requests("gamma"), 2);
    shown = Shown(offline.out);
    EXPECT_GE(shown.count("com.maker.alpha"), 1u) << offline.out;
    EXPECT_GE(shown.count("com.maker.gamma"), 1u) << offline.out;
    EXPECT_EQ(offline.out.find("script: "), std::string::npos) << offline.out;

    // A version rise downloads both pictures again and saves the new version.
    server.version = 2;
    testsupport::RunResult risen = Run(online);
    ASSERT_EQ(risen.exitCode, 0) << risen.out;
    EXPECT_EQ(server.Requests("answer"), 2);
    EXPECT_EQ(server.Requests("alpha"), 2);
    EXPECT_EQ(server.Requests("gamma"), 2);
    saved = Saved();
    EXPECT_EQ(saved["TovaskPromoVersion_com.maker.alpha"]["value"], 2);
    EXPECT_EQ(saved["TovaskPromoVersion_com.maker.gamma"]["value"], 2);
}

// In a window: the pause screen with the panel beside it, both tiles showing their picture
// and title.
TEST_F(PromotionRun, ThePauseScreenShowsTheTilesBesideItsButtons) {
    bool skipped = false;
    if (testsupport::RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no display and no xvfb-run";
        return;
    }
    std::ofstream(folder / "script.json") << R"([{"at": 0.5, "tap": "PopupGDPR/BtnAgree"},
        {"at": 12, "tap": "UiController/UiMainLobby/BtnPlay"},
        {"at": 19, "tap": "UiController/PauseButton"}, {"at": 22, "end": true}])";
    const std::string png = (folder / "shot.png").string();
    testsupport::RunResult r =
        testsupport::RunProgram("--installed com.maker.beta --promo-server " + server.Url() + " --data '" +
                                data().string() + "' --content '" BOTCHASE_CONTENT_DIR "' --script '" +
                                (folder / "script.json").string() + "' --screenshot '" + png + "'");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::string error;
    std::unique_ptr<engine::Texture2D> shot =
        engine::Texture2D::FromFile(png, {.maxSize = 4096, .mipmaps = false, .sRGB = false}, error);
    ASSERT_NE(shot, nullptr) << error;
    // The share of pixels in a box (from the top-left of the 1280x720 window) that pass.
    auto share = [&](int x0, int y0, int x1, int y1, auto test) {
        int n = 0, all = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2, ++all) {
                engine::Color c = shot->GetPixel(x, shot->height() - 1 - y);
                n += test(c.r * 255, c.g * 255, c.b * 255) ? 1 : 0;
            }
        return static_cast<double>(n) / all;
    };
    auto red = [](float r, float g, float b) { return r > 170 && g < 110 && b < 120; };
    auto gold = [](float r, float g, float b) { return r > 200 && g > 170 && b < 110; };
    auto tile = [](float r, float g, float b) { return r < 60 && g > 35 && g < 70 && b > 60 && b < 95; };
    EXPECT_GT(share(1000, 100, 1220, 130, gold), 0.1) << "the panel's title";
    for (int top : {130, 377}) {
        SCOPED_TRACE(top);
        EXPECT_GT(share(967, top, 1253, top + 220, tile), 0.2) << "the tile";
        EXPECT_GT(share(990, top + 10, 1230, top + 130, red), 0.3) << "the picture";
        EXPECT_GT(share(990, top + 145, 1230, top + 180, gold), 0.05) << "the title";
    }
}

}  // namespace
