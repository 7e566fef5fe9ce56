// Runs the real program headless, as CI and players' bug reports do.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::RunProgram;
using testsupport::RunResult;

// GoogleTest builds a new fixture object for each test, so the temp folder and its one-scene
// content never carry over from one test to the next. Runs inside a test do share the folder,
// which is how a later run can read what an earlier one saved. The tests judge the program by its
// exit code, its output and the files it leaves.
class HeadlessRun : public ::testing::Test {
  protected:
    // Content of one empty scene.
    void SetUp() override {
        // An ofstream does not create missing folders and fails without a word, so the folders
        // have to come before the two writes below.
        std::filesystem::create_directories(dir / "content" / "Scenes");
        // The build list names a scene by its path under the content folder without the extension:
        // "Scenes/Empty" stands for Scenes/Empty.json. Each temporary stream closes at the end of
        // its statement, so the files are complete before a program starts.
        std::ofstream(dir / "content" / "build.json") << R"({"scenes": ["Scenes/Empty"]})";
        std::ofstream(dir / "content" / "Scenes" / "Empty.json") << R"({"name": "Empty", "objects": []})";
    }
    // Two runs with these flags in one test use the same data folder. The folder is not created
    // here, so the program has to cope with its absence.
    std::string Flags() const {
        return "--headless --content " + (dir / "content").string() + " --data " + (dir / "data").string();
    }
    testsupport::TempFolder dir{"botchase-run"};
};

TEST_F(HeadlessRun, ARunPrintsItsSummary) {
    RunResult r = RunProgram(Flags() + " --frames 600");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // 600 frames at 60 a second make the 10.00 game seconds of the summary.
    EXPECT_NE(r.out.find("botchase: 600 frames, 10.00 game seconds, loaded scenes: Empty"), std::string::npos)
        << r.out;
}

// Content that cannot start a game ends the run at once with a line that says why.
TEST_F(HeadlessRun, NoSceneToStartIsAnErrorThatSaysWhy) {
    struct Case {
        const char* name;
        const char* build;
        const char* scene;  // the text of Scenes/Empty.json, or null to leave none
        const char* says;
    };
    const Case cases[] = {
        {"an empty build list", R"({"scenes": []})", R"({"name": "Empty", "objects": []})", "names no scene"},
        {"a missing first scene", R"({"scenes": ["Scenes/Gone"]})", nullptr, "the first scene Scenes/Gone"},
        {"a broken first scene", R"({"scenes": ["Scenes/Empty"]})", "{ not json",
         "the first scene Scenes/Empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / "content" / "build.json") << c.build;
        // The folder is shared by all the cases, so the scene of the case before must go first;
        // otherwise the case with a null scene would still find one. build.json needs no such
        // step, since opening it for writing empties it.
        std::filesystem::remove(dir / "content" / "Scenes" / "Empty.json");
        if (c.scene) std::ofstream(dir / "content" / "Scenes" / "Empty.json") << c.scene;
        RunResult r = RunProgram(Flags() + " --frames 60");
        EXPECT_EQ(r.exitCode, 2) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        // The summary line must be absent: the run has to end before it plays, not report the
        // error after 60 frames.
        EXPECT_EQ(r.out.find("loaded scenes"), std::string::npos) << r.out;
    }
}

// A store that cannot be a database does not keep anyone from playing: a loud line, and the
// run plays on with its values in memory.
TEST_F(HeadlessRun, AStoreThatCannotBeADatabasePlaysOnInMemory) {
    // A folder and a named pipe both take the name prefs.db, but fail in different ways. A plain
    // open of a pipe for reading waits until somebody opens the other end, so a program that
    // merely tried it could hang.
    for (const char* kind : {"folder", "pipe"}) {
        SCOPED_TRACE(kind);
        const std::filesystem::path data = dir / (std::string("data-") + kind);
        std::filesystem::create_directories(data);
        if (std::string(kind) == "folder")
            std::filesystem::create_directories(data / "prefs.db");
        else
            ASSERT_EQ(::mkfifo((data / "prefs.db").c_str(), 0600), 0);
        // The flags are spelled out because Flags() would name the ordinary data folder instead of
        // the one prepared for this kind.
        RunResult r = RunProgram("--headless --content " + (dir / "content").string() + " --data " +
                                 data.string() + " --frames 60 --prefs-set Gold=int:5");
        EXPECT_EQ(r.exitCode, 0) << r.out;
        EXPECT_NE(r.out.find("cannot be used; playing on with nothing saved"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("botchase: 60 frames"), std::string::npos) << r.out;
    }
}

TEST_F(HeadlessRun, PrefsSetThenDumpShowsTypedValues) {
    // Level=3 carries no type and is expected back as an int, unlike the other three, which name
    // theirs.
    RunResult set = RunProgram(Flags() +
                               " --frames 1 --prefs-set Gold=int:5 --prefs-set Volume=float:0.5 "
                               "--prefs-set Name=str:Ann --prefs-set Level=3");
    ASSERT_EQ(set.exitCode, 0) << set.out;
    // A second process does the dump, so the values must have reached the disk. It gets the data
    // folder but neither content nor --headless.
    RunResult dump = RunProgram("--prefs-dump --data " + (dir / "data").string());
    ASSERT_EQ(dump.exitCode, 0) << dump.out;
    for (const char* expected :
         {R"("Gold":{"type":"int","value":5})", R"("Name":{"type":"string","value":"Ann"})",
          R"("Level":{"type":"int","value":3})"})
        EXPECT_NE(dump.out.find(expected), std::string::npos) << expected << "\n" << dump.out;
    // The closing brace is left out on purpose of the match, so a float printed with further
    // digits after 0.5 passes too.
    EXPECT_NE(dump.out.find(R"("Volume":{"type":"float","value":0.5)"), std::string::npos) << dump.out;
}

TEST_F(HeadlessRun, BadFlagsAndBadScriptsFailWithAMessage) {
    RunResult r = RunProgram(Flags() + " --frames x");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("--frames"), std::string::npos);
    std::ofstream(dir / "bad.json") << R"([{"at": 1, "dance": true}])";
    r = RunProgram(Flags() + " --script " + (dir / "bad.json").string());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("unknown step"), std::string::npos) << r.out;
}

// 3000000000 is above 2147483647, the largest 32-bit signed value, and 4294967295 would turn into
// -1 if squeezed into one. NaN compares false with everything, so a plain "less than zero" check
// lets it through. /dev/zero has no end, so the size limit must act while reading.
TEST_F(HeadlessRun, OutOfRangeNumbersAndEndlessScriptsAreRefused) {
    // Each of these ran forever, wrapped round or read without end.
    const std::pair<const char*, const char*> cases[] = {
        {"--frames 3000000000", "--frames"}, {"--frames 4294967295", "--frames"},
        {"--seconds nan", "--seconds"},      {"--seconds inf", "--seconds"},
        {"--seconds -1", "--seconds"},       {"--screen 0x0", "--screen"},
        {"--screen 99999x10", "--screen"},   {"--script /dev/zero", "larger than 4 MiB"},
    };
    for (const auto& [flags, message] : cases) {
        SCOPED_TRACE(flags);
        RunResult r = RunProgram(Flags() + " " + flags);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.out.find(message), std::string::npos) << r.out;
    }
}

TEST_F(HeadlessRun, AMissingContentFolderOrBuildListEndsTheRunWithOneClearLine) {
    // Each of these once ran with "loaded scenes: none" and exit code 0.
    std::filesystem::create_directories(dir / "nolist");
    std::filesystem::create_directories(dir / "badlist");
    // Valid JSON of the wrong shape: "scenes" is a string where a list belongs. The expected
    // message stops at "expected", which leaves the rest of the wording free.
    std::ofstream(dir / "badlist" / "build.json") << R"({"scenes": "Master"})";
    const std::string data = " --data " + (dir / "data").string();
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {dir / "missing", "botchase: no content folder " + (dir / "missing").string()},
        {dir / "nolist", "botchase: no build list " + (dir / "nolist" / "build.json").string()},
        {dir / "badlist", "botchase: the build list " + (dir / "badlist" / "build.json").string() +
                              " is unreadable: expected"},
    };
    for (const auto& [content, message] : cases) {
        SCOPED_TRACE(content.string());
        RunResult r = RunProgram("--headless --frames 1 --content " + content.string() + data);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.out.find(message), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("loaded scenes"), std::string::npos) << r.out;
    }
    unsetenv("BOTCHASE_CONTENT");
    // With no --content flag in this run, the folder has to come from the variable, which the
    // child process inherits. It is unset right after the run, so later tests in this process do
    // not see it.
    setenv("BOTCHASE_CONTENT", (dir / "missing").c_str(), 1);
    RunResult r = RunProgram("--headless --frames 1" + data);
    unsetenv("BOTCHASE_CONTENT");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("no content folder " + (dir / "missing").string()), std::string::npos) << r.out;
}

TEST_F(HeadlessRun, AnInstallMovedElsewhereFindsItsContentAndEndsClearlyWithoutIt) {
    const std::filesystem::path installed = dir / "install", moved = dir / "moved";
    const std::string install = std::string(BOTCHASE_CMAKE) + " --install " + BOTCHASE_BUILD_DIR +
                                " --prefix " + installed.string() + " > /dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);
    // After the rename, a content path fixed at install time would point at nothing, so the
    // program can succeed only by finding the content from its new place.
    std::filesystem::rename(installed, moved);
    const std::string program = (moved / "bin" / "botchase").string();
    const std::filesystem::path content = moved / "share" / "botchase" / "content";
    EXPECT_TRUE(std::filesystem::is_regular_file(content / "Fonts" / "DejaVuSans.ttf"));
    EXPECT_TRUE(std::filesystem::is_regular_file(content / "Fonts" / "DejaVuSans.LICENSE"));

    unsetenv("BOTCHASE_CONTENT");
    setenv("BOTCHASE_DATA", (dir / "data").c_str(), 1);
    // The order matters: run and dump need the content or the saved value in place, and only then
    // is the content deleted for the third run. All three finish before the first check on them,
    // because a failing ASSERT returns at once and would leave BOTCHASE_DATA set for later tests.
    RunResult run = RunProgram("--headless --frames 30 --log info --prefs-set Gold=int:9", program);
    RunResult dump = RunProgram("--prefs-dump", program);
    std::filesystem::remove_all(content);
    RunResult missing = RunProgram("--headless --frames 30", program);
    unsetenv("BOTCHASE_DATA");

    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("content folder: " + content.string() + "\n"), std::string::npos) << run.out;
    // Startup is not a scene of the fixture, whose only one is Empty, so this line proves that the
    // installed content was used.
    EXPECT_NE(run.out.find("loaded scenes: Startup"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("cannot read the font"), std::string::npos) << run.out;
    EXPECT_NE(dump.out.find(R"("Gold":{"type":"int","value":9})"), std::string::npos) << dump.out;
    EXPECT_EQ(missing.exitCode, 2);
    // The whole output is compared, not searched, so any extra line fails the test.
    EXPECT_EQ(missing.out, "botchase: no content folder " + content.string() +
                               " (name one with --content DIR or BOTCHASE_CONTENT)\n");
}

TEST_F(HeadlessRun, WithoutDataTheRunAndThePrefsDumpShareOneDefaultFolder) {
    // The dump once read ./prefs.db while the run wrote SDL's per-user folder.
    struct Case {
        const char* variable;
        std::filesystem::path value, folder;
    };
    // BOTCHASE_DATA is used as it stands, while XDG_DATA_HOME is a shared parent under which the
    // program adds its own "botchase" folder.
    const Case cases[] = {
        {"BOTCHASE_DATA", dir / "env", dir / "env"},
        {"XDG_DATA_HOME", dir / "xdg", dir / "xdg" / "botchase"},
    };
    const std::string content = " --content " + (dir / "content").string();
    const std::filesystem::path here = std::filesystem::current_path() / "prefs.db";
    // The working folder may already hold a prefs.db, so the test compares before and after
    // instead of demanding that there is none.
    const bool hereBefore = std::filesystem::exists(here);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        // Clears a value that the test process may have inherited, so it cannot take part in the
        // XDG_DATA_HOME case.
        unsetenv("BOTCHASE_DATA");
        setenv(c.variable, c.value.c_str(), 1);
        RunResult set = RunProgram("--headless --frames 1 --prefs-set Gold=int:7" + content);
        RunResult dump = RunProgram("--prefs-dump");
        unsetenv(c.variable);
        ASSERT_EQ(set.exitCode, 0) << set.out;
        ASSERT_EQ(dump.exitCode, 0) << dump.out;
        EXPECT_NE(dump.out.find(R"("Gold":{"type":"int","value":7})"), std::string::npos) << dump.out;
        EXPECT_TRUE(std::filesystem::exists(c.folder / "prefs.db"));
    }
    EXPECT_EQ(std::filesystem::exists(here), hereBefore);
}

}  // namespace
