/*
 * Runs the HTTP service against a real loopback server and checks what reaches the callback, the
 * data folder and the server's request counter. Answers arrive on the test's own thread while it
 * steps frames, so GetNow and DownloadNow start a request and then step until its callback has
 * run. Tests that need other limits put their own DesktopHttp into the Registry before they get
 * the service from it. The last two tests send nothing: one answers the TestHttp double by hand,
 * the other calls SplitUrl directly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <thread>

#include "engine/device/DesktopHttp.h"
#include "engine/device/Reachability.h"
#include "engine/device/Registry.h"
#include "engine/device/TestHttp.h"
#include "engine/store/Files.h"
#include "tests/engine/device/DeviceTest.h"
#include "tests/engine/device/LoopbackServer.h"

namespace engine::device {
namespace {

using testing::DeviceTest;
using testing::LoopbackServer;
namespace fs = std::filesystem;

class HttpTest : public DeviceTest {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // A fatal failure here makes googletest skip the test body, but TearDown still runs.
        ASSERT_TRUE(server.running());
    }
    void TearDown() override {
        Registry::Reset();  // ends the worker before the server goes
        server.Stop();
        DeviceTest::TearDown();
    }
    // Sends a GET and steps frames until the callback has run, with a limit of 2000 frames and a 5
    // ms pause in each for the worker. On a timeout the expectation fails and an empty response
    // comes back, so the caller's checks go on without reading an empty optional.
    HttpResponse GetNow(IHttp& http, const std::string& url) {
        std::optional<HttpResponse> answer;
        http.Get(url, [&](const HttpResponse& r) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            answer = r;
        });
        EXPECT_FALSE(answer.has_value()) << "answered inside the call";
        EXPECT_TRUE(StepUntil([&] { return answer.has_value(); }, 2000 * kFrame, kThreadPause));
        return answer.value_or(HttpResponse{});
    }
    // Works as GetNow does, for a body that ends in a file. The name is taken relative to the data
    // folder even with a leading slash, and the kind picks the size limit.
    DownloadResult DownloadNow(IHttp& http, const std::string& url, const std::string& name,
                               HttpKind kind = HttpKind::Picture) {
        std::optional<DownloadResult> answer;
        http.Download(url, name, kind, [&](const DownloadResult& r) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            answer = r;
        });
        EXPECT_FALSE(answer.has_value()) << "answered inside the call";
        EXPECT_TRUE(StepUntil([&] { return answer.has_value(); }, 2000 * kFrame, kThreadPause));
        return answer.value_or(DownloadResult{});
    }

    // Listens from its constructor on, and googletest builds a new fixture for each test, so the
    // request count starts at zero every time.
    LoopbackServer server;
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(HttpTest, GetsTextAndDownloadsAFileFromALoopbackServer) {
    IHttp& http = Registry::Get<IHttp>();
    HttpResponse text = GetNow(http, server.Url("/text"));
    EXPECT_TRUE(text.ok()) << text.error;
    EXPECT_EQ(text.status, 200);
    EXPECT_EQ(text.body, "hello from the loopback");
    EXPECT_EQ(text.contentType, "text/plain");

    HttpResponse query = GetNow(http, server.Url("/query?PackageName=com.botchase.game&Platform=0"));
    EXPECT_EQ(query.body, "package=com.botchase.game;platform=0");
    // /moved only redirects to /text, so this body shows that the client followed it.
    EXPECT_EQ(GetNow(http, server.Url("/moved")).body, "hello from the loopback");

    DownloadResult picture = DownloadNow(http, server.Url("/picture"), "/AppPromotion/Image/com.other.game7");
    ASSERT_TRUE(picture.ok()) << picture.error;
    EXPECT_EQ(picture.file, dataFolder() / "AppPromotion" / "Image" / "com.other.game7");
    EXPECT_EQ(picture.bytes, LoopbackServer::Picture().size());
    std::optional<std::vector<uint8_t>> bytes = Files::ReadBytes("/AppPromotion/Image/com.other.game7");
    ASSERT_TRUE(bytes.has_value());
    // The picture is 4 rounds of all 256 byte values, 1024 bytes in all. Comparing the content
    // catches a write in text mode or a cut at the first zero byte, which the size alone might not
    // explain.
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), LoopbackServer::Picture());
}

TEST_F(HttpTest, FailedRequestsAreAnswersAndLeaveSavedFilesAlone) {
    DesktopHttpSettings settings;
    // /big is 64 KiB, four times this limit, but /picture has only 1 KiB. The /picture rows below
    // therefore fail for their name or address, not for their size.
    settings.maxAnswerBytes = 16 * 1024;  // below /big
    settings.maxPictureBytes = 16 * 1024;
    Registry::Set<IHttp>(std::make_unique<DesktopHttp>(settings));
    IHttp& http = Registry::Get<IHttp>();
    ASSERT_TRUE(Files::WriteText("/saved.png", "old picture"));
    // A sibling of the data folder. The "../" name in the table would land here if it were joined
    // to the folder unchecked.
    fs::path outside = dataFolder().parent_path() / (dataFolder().filename().string() + "-outside.png");

    struct Case {
        std::string url;
        std::string name;  // empty: a GET
        // 0 means that no status is compared; download rows do not look at this field.
        int status;
        // A bad name or address is refused before anything is sent, while a 404 or an oversized
        // body shows only after the server was asked.
        bool reachesServer;
    };
    const Case cases[] = {
        {server.Url("/nothing-here"), "", 404, true},
        {server.Url("/nothing-here"), "/saved.png", 404, true},
        {server.Url("/big"), "", 200, true},
        {server.Url("/big"), "/saved.png", 200, true},
        {server.Url("/picture"), "../" + outside.filename().string(), 0, false},
        {server.Url("/picture"), "/", 0, false},
        {"ftp://127.0.0.1/picture", "", 0, false},
        {"127.0.0.1/picture", "/saved.png", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " -> " + (c.name.empty() ? "text" : c.name));
        int before = server.requests();
        std::string error;
        if (c.name.empty()) {
            HttpResponse r = GetNow(http, c.url);
            EXPECT_FALSE(r.ok());
            if (c.status != 0) {
                EXPECT_EQ(r.status, c.status);
            }
            // A failed request with status 200, as for /big, must carry an error text, or it would
            // look like a success. A 404 may come without one.
            EXPECT_TRUE(r.status != 200 || !r.error.empty());
        } else {
            DownloadResult r = DownloadNow(http, c.url, c.name);
            EXPECT_FALSE(r.ok());
            EXPECT_FALSE(r.error.empty());
        }
        EXPECT_EQ(server.requests() > before, c.reachesServer);
        // The rows aimed at this file fail by a 404, an oversized body and a missing scheme; the
        // old text must outlast all three.
        EXPECT_EQ(Files::ReadText("/saved.png"), "old picture");
        EXPECT_FALSE(fs::exists(outside));
    }

    // Offline: nothing goes out at all.
    Registry::Set<IReachability>(std::make_unique<DesktopReachability>(false));
    int before = server.requests();
    // The http object from above is still in use, so it has to ask for reachability at each
    // request and not once when it was built.
    EXPECT_EQ(GetNow(http, server.Url("/text")).error, "no network");
    EXPECT_EQ(DownloadNow(http, server.Url("/picture"), "/fresh.png").error, "no network");
    EXPECT_EQ(server.requests(), before);
    EXPECT_FALSE(Files::Exists("/fresh.png"));
}

// Each kind has its own limit: the same answer fits a picture but not an answer or a video,
// and one past its limit is never written.
TEST_F(HttpTest, EachKindOfRequestHasItsOwnSizeLimit) {
    const uint64_t big = LoopbackServer::Big().size();
    DesktopHttpSettings defaults;
    EXPECT_EQ(defaults.maxAnswerBytes, 1u << 20);
    EXPECT_EQ(defaults.maxPictureBytes, 8u << 20);
    EXPECT_EQ(defaults.maxVideoBytes, 64u << 20);
    DesktopHttpSettings settings;
    // The same 65536 bytes are one over the limit for an answer and a video and exactly at the
    // limit for a picture, so a body as large as its limit still passes.
    settings.maxAnswerBytes = big - 1;
    settings.maxPictureBytes = big;
    settings.maxVideoBytes = big - 1;
    Registry::Set<IHttp>(std::make_unique<DesktopHttp>(settings));
    IHttp& http = Registry::Get<IHttp>();
    HttpResponse answer = GetNow(http, server.Url("/big"));
    EXPECT_FALSE(answer.ok());
    EXPECT_TRUE(answer.body.empty());
    EXPECT_NE(answer.error.find("larger than"), std::string::npos) << answer.error;
    DownloadResult picture = DownloadNow(http, server.Url("/big"), "/big.png", HttpKind::Picture);
    EXPECT_TRUE(picture.ok()) << picture.error;
    EXPECT_EQ(picture.bytes, big);
    DownloadResult video = DownloadNow(http, server.Url("/big"), "/big.mp4", HttpKind::Video);
    EXPECT_FALSE(video.ok());
    EXPECT_FALSE(Files::Exists("/big.mp4"));
}

// Redirects: at most three, each to an http or https address; a request that trickles in
// ends at its whole time.
TEST_F(HttpTest, RedirectsAreCappedAndCheckedAndARequestEndsAtItsWholeTime) {
    DesktopHttpSettings settings;
    // /trickle sends a byte every 100 ms, so a limit on the silence between reads would not end
    // it; only a limit on the whole request does.
    settings.totalTimeoutSeconds = 1;
    Registry::Set<IHttp>(std::make_unique<DesktopHttp>(settings));
    IHttp& http = Registry::Get<IHttp>();
    struct Case {
        std::string path;
        std::string body;   // empty: fails
        std::string error;  // part of the error
        int requests;
    };
    // /hops/3 goes through 2 and 1 to /text: three redirects, 4 requests. /hops/4 gets its fourth
    // redirect from /hops/1, so it also stops after 4 requests. /to-file is asked once and its
    // target is not followed.
    const Case cases[] = {
        {"/hops/3", "hello from the loopback", "", 4},
        {"/hops/4", "", "more than 3 redirects", 4},
        {"/to-file", "", "non-http(s)", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const int before = server.requests();
        HttpResponse r = GetNow(http, server.Url(c.path));
        EXPECT_EQ(r.ok(), !c.body.empty()) << r.error;
        EXPECT_EQ(r.body, c.body);
        if (!c.error.empty()) {
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        }
        EXPECT_EQ(server.requests() - before, c.requests);
        DownloadResult d = DownloadNow(http, server.Url(c.path), "/hop.txt");
        EXPECT_EQ(d.ok(), !c.body.empty()) << d.error;
        EXPECT_EQ(Files::Exists("/hop.txt"), !c.body.empty());
        // Without this the file from /hops/3 would still be there when /hops/4 must leave none.
        // Removing a file that does not exist is no error.
        fs::remove(dataFolder() / "hop.txt");
    }

    std::optional<HttpResponse> answer;
    http.Get(server.Url("/trickle"), [&](const HttpResponse& r) { answer = r; });
    EXPECT_TRUE(StepUntil([&] { return answer.has_value(); }, 4000 * kFrame, kThreadPause));
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->ok());
    // Some bytes had arrived by then, but a partial body is not handed over.
    EXPECT_TRUE(answer->body.empty());
    EXPECT_NE(answer->error.find("within 1 s"), std::string::npos) << answer->error;
}

TEST_F(HttpTest, NoAnswerWhenNothingListensAndNoCallbackAfterTheServiceWent) {
    // Starting and stopping a server yields a port that was just given up, where a made-up number
    // might belong to another program.
    LoopbackServer closed;
    std::string url = closed.Url("/text");
    closed.Stop();
    HttpResponse refused = GetNow(Registry::Get<IHttp>(), url);
    // No HTTP answer came, so the status stays 0 and only the error text tells what happened.
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.error.empty());

    bool called = false;
    Registry::Get<IHttp>().Get(server.Url("/text"), [&](const HttpResponse&) { called = true; });
    // The service goes while its request may still be under way; the frames after it must not run
    // the callback.
    Registry::Reset();
    Step(5);
    EXPECT_FALSE(called);
}

// Game tests drive TestHttp; it must refuse and write files as the desktop one does.
TEST_F(HttpTest, TestDoubleRefusesAndWritesLikeTheDesktopOne) {
    TestHttp http;
    std::vector<std::string> answers;
    http.Download("http://127.0.0.1/x", "../escape.png", HttpKind::Picture,
                  [&](const DownloadResult& r) { answers.push_back(r.error); });
    // A refused download is answered inside the call and never enters requests, so it takes no
    // index there.
    EXPECT_EQ(http.refused, 1);
    EXPECT_TRUE(http.requests.empty());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].empty());

    ASSERT_TRUE(Files::WriteText("/AppPromotion/Video/a.mp4", "old"));
    http.Download("http://127.0.0.1/a", "/AppPromotion/Video/a.mp4", HttpKind::Video,
                  [&](const DownloadResult& r) { answers.push_back(r.ok() ? "ok" : r.error); });
    http.Download("http://127.0.0.1/b", "/AppPromotion/Video/b.mp4", HttpKind::Video,
                  [&](const DownloadResult& r) {
                      answers.push_back(r.ok() ? "ok " + r.file.filename().string() : r.error);
                  });
    HttpResponse missing;
    missing.status = 404;
    // The index counts accepted requests: a.mp4 is 0 and b.mp4 is 1. A second answer to the same
    // request returns false and does not run the callback again.
    EXPECT_TRUE(http.Answer(0, missing));
    EXPECT_FALSE(http.Answer(0, missing));
    HttpResponse video;
    video.status = 200;
    video.body = "new video";
    EXPECT_TRUE(http.Answer(1, video));
    // The first entry is the refusal from above, so the comparison starts at the second.
    EXPECT_EQ(std::vector<std::string>(answers.begin() + 1, answers.end()),
              (std::vector<std::string>{"HTTP status 404", "ok b.mp4"}));
    EXPECT_EQ(Files::ReadText("/AppPromotion/Video/a.mp4"), "old");
    EXPECT_EQ(Files::ReadText("/AppPromotion/Video/b.mp4"), "new video");
    EXPECT_EQ(http.Unanswered(), 0u);
    EXPECT_EQ(server.requests(), 0);
}

TEST(SplitUrlTest, TakesHttpAndHttpsAddressesOnly) {
    struct Case {
        const char* url;
        bool ok;
        const char* origin;
        const char* path;
    };
    // A missing path becomes "/", also before a bare query, so "?q=1#frag" turns into "/?q=1" and
    // the fragment is dropped. A user name, an empty host, a file address and a text without a
    // scheme are refused.
    const Case cases[] = {
        {"http://127.0.0.1:8080/api/x?a=1", true, "http://127.0.0.1:8080", "/api/x?a=1"},
        {"https://localhost", true, "https://localhost", "/"},
        {"http://host?q=1#frag", true, "http://host", "/?q=1"},
        {"http://user@host/", false, "", ""},
        {"http:///path", false, "", ""},
        {"file:///etc/passwd", false, "", ""},
        {"no scheme", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string origin, path;
        EXPECT_EQ(SplitUrl(c.url, origin, path), c.ok);
        if (c.ok) {
            EXPECT_EQ(origin, c.origin);
            EXPECT_EQ(path, c.path);
        }
    }
}

}  // namespace
}  // namespace engine::device
