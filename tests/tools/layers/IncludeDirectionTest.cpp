/*
 * Checks that libraries include only downward in an ordered list, and that engine code includes
 * nothing from outside engine/. The list is read from CMake text as library=folder entries, lowest
 * library first, and a file's place in it decides which includes count as upward. The tests first
 * pin the parser and the checkers against a small fixture tree whose violations are known line by
 * line. The same checkers then run over the real source tree, where any violation fails the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/layers/LayerCheck.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixture = fs::path(BOTCHASE_TEST_DATA_DIR) / "fixture";
const fs::path kSource = fs::path(BOTCHASE_SOURCE_DIR);
// What the include walk of the real tree leaves out: no library lives there.
const std::vector<std::string> kNotLibraries = {"tests", "tools", "bench", "build", "content"};

// Turns violations into their printed form, so one EXPECT_EQ compares path, line, wording and
// order together.
std::vector<std::string> Texts(const std::vector<layers::Violation>& violations) {
    std::vector<std::string> texts;
    for (const auto& v : violations)
        texts.push_back(v.Text());
    return texts;
}

// A parse error is recorded without stopping the caller, since gtest's ASSERT macros cannot be
// used in a function that returns a value.
std::vector<layers::Layer> FixtureLayers() {
    layers::LayerList list = layers::ReadLayers(kFixture / "CMakeLists.txt");
    EXPECT_EQ(list.error, "");
    return list.layers;
}

// Fails with every violation, one file:line a line.
void Report(const char* what, const std::vector<layers::Violation>& violations) {
    // An empty list passes silently; otherwise the whole list becomes a single non-fatal failure,
    // so one run shows all of it.
    if (violations.empty()) return;
    std::string text;
    for (const auto& v : violations)
        text += v.Text() + "\n";
    ADD_FAILURE() << violations.size() << " " << what << ":\n" << text;
}

TEST(IncludeDirection, ReadsTheOrderedLibraryList) {
    const std::vector<layers::Layer> list = FixtureLayers();
    // Must be fatal: the indexing below would read past the end of a shorter list.
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0].library, "engine_base");
    EXPECT_EQ(list[0].folders, std::vector<std::string>{"engine/base"});
    EXPECT_EQ(list[3].library, "game_characters");
    EXPECT_EQ(list[3].folders, (std::vector<std::string>{"characters", "weapons"}));
    EXPECT_EQ(list[5].library, "game_interface");

    // A file belongs to the longest listed folder its path lies in.
    const std::pair<const char*, int> owners[] = {
        {"core/match/Match.h", 4},   {"core/data/Thing.h", 2},   {"core/matchmaker/X.h", 2},
        {"weapons/Sword.h", 3},      {"characters/Hero.cpp", 3}, {"engine/ui/Widget.cpp", 1},
        {"engine/uirender/X.h", -1}, {"coreutils/X.h", -1},      {"tests/core/XTest.cpp", -1},
        {"stb_truetype.h", -1},
    };
    // The number is a position in the list counted from 0, and -1 means that no listed folder
    // holds the path. Folder names match whole: core/match/Match.h gives 4, while
    // core/matchmaker/X.h falls back to core and gives 2.
    for (const auto& [path, owner] : owners)
        EXPECT_EQ(layers::LayerOf(list, path), owner) << path;
}

TEST(IncludeDirection, AMissingOrMalformedListIsAnError) {
    struct Case {
        const char* text;
        const char* error;
    };
    // A longer name that begins with BOTCHASE_LAYERS and a commented-out call both count as no
    // list. The entry b=y,x/ clashes with a=x because a trailing slash does not make a different
    // folder.
    const Case cases[] = {
        {"project(x)\n", "no set(BOTCHASE_LAYERS ...) list"},
        {"set(BOTCHASE_LAYERS_OLD a=b)\n", "no set(BOTCHASE_LAYERS ...) list"},
        {"# set(BOTCHASE_LAYERS a=b)\n", "no set(BOTCHASE_LAYERS ...) list"},
        {"set(BOTCHASE_LAYERS a=b\n", "the BOTCHASE_LAYERS list is not closed"},
        {"set(BOTCHASE_LAYERS)\n", "the BOTCHASE_LAYERS list is empty"},
        {"set(BOTCHASE_LAYERS a=x game_core)\n",
         "BOTCHASE_LAYERS entry \"game_core\" is not library=folder[,folder...]"},
        {"set(BOTCHASE_LAYERS a=x =core)\n",
         "BOTCHASE_LAYERS entry \"=core\" is not library=folder[,folder...]"},
        {"set(BOTCHASE_LAYERS a=x a=y)\n", "library a is listed twice in BOTCHASE_LAYERS"},
        {"set(BOTCHASE_LAYERS a=x b=y,x/)\n", "folder x is listed twice in BOTCHASE_LAYERS"},
        {"set(BOTCHASE_LAYERS a=x,,y)\n", "library a has an empty folder in BOTCHASE_LAYERS"},
    };
    for (const Case& c : cases) {
        const layers::LayerList list = layers::ParseLayers(c.text);
        EXPECT_EQ(list.error, c.error) << c.text;
    }
    // Comments, quotes and line breaks inside the list are allowed.
    const layers::LayerList ok = layers::ParseLayers(
        "set(X y)\nset( BOTCHASE_LAYERS # bottom first\n  \"a=x\"\n  b=y/,z  # two folders\n)\n");
    EXPECT_EQ(ok.error, "");
    ASSERT_EQ(ok.layers.size(), 2u);
    EXPECT_EQ(ok.layers[1].folders, (std::vector<std::string>{"y", "z"}));

    // An unreadable file also has to report an error, or it would look like a list without
    // entries.
    EXPECT_NE(layers::ReadLayers(kFixture / "NoSuchFile.txt").error, "");
}

TEST(IncludeDirection, TheFixtureFailsOnEveryUpwardIncludeAndOnEngineCodeIncludingTheGame) {
    const std::vector<layers::Layer> list = FixtureLayers();
    size_t checked = 0;
    const auto violations = layers::CheckIncludes(kFixture, list, {}, &checked);
    EXPECT_EQ(checked, 11u);
    const std::vector<std::string> expected = {
        "characters/Hero.cpp:4: includes \"interface/Screen.h\" of game_interface, which is above its own "
        "library game_characters",
        "core/data/Thing.h:2: includes \"core/match/Match.h\" of game_match, which is above its own library "
        "game_core",
        "core/match/Match.h:4: includes \"interface/Screen.h\" of game_interface, which is above its own "
        "library game_match",
        "engine/base/Clock.cpp:3: includes \"engine/ui/Widget.h\" of engine_ui, which is above its own "
        "library engine_base",
        "engine/ui/Widget.cpp:5: engine code includes \"core/data/Thing.h\" from outside engine/",
        "engine/ui/Widget.cpp:7: engine code includes \"tools/Generator.h\" from outside engine/",
    };
    // The expected texts carry fixture line numbers, so moving an include in a fixture file
    // changes them. Widget.cpp's include of core/data/Thing.h is reported under the engine rule,
    // although game_core also stands above engine_ui.
    EXPECT_EQ(Texts(violations), expected);

    // A skipped folder is not read.
    const auto withoutEngine = layers::CheckIncludes(kFixture, list, {"engine"});
    // Three of the six violations sit in files under engine/, so the other three remain.
    EXPECT_EQ(withoutEngine.size(), 3u);
}

TEST(IncludeDirection, TheFixturesCMakeFilesFailOnWholeArchivesAndLinkMultiplicity) {
    const std::vector<std::string> expected = {
        "cmake/Links.cmake:3: uses --whole-archive",
        "cmake/Links.cmake:4: uses LINK_INTERFACE_MULTIPLICITY",
    };
    EXPECT_EQ(Texts(layers::CheckCMake(kFixture, {})), expected);
    // Skipping the one folder that holds the offending lines leaves nothing to report.
    EXPECT_TRUE(layers::CheckCMake(kFixture, {"cmake"}).empty());
}

TEST(IncludeDirection, TheSourceTreeIncludesOnlyDownTheList) {
    const layers::LayerList list = layers::ReadLayers(kSource / "CMakeLists.txt");
    // Stops here on a bad list, because the checks below are only meaningful with the real layers.
    ASSERT_EQ(list.error, "");
    // A misspelt folder would leave its files unchecked.
    for (const auto& layer : list.layers)
        for (const auto& folder : layer.folders)
            EXPECT_TRUE(fs::is_directory(kSource / folder))
                << layer.library << " lists a missing folder " << folder;
    size_t checked = 0;
    const auto violations = layers::CheckIncludes(kSource, list.layers, kNotLibraries, &checked);
    // A walk that found few or no files would also yield no violations; this lower bound keeps
    // that from passing.
    EXPECT_GT(checked, 300u);
    Report("includes point up the library list or out of engine/", violations);
}

TEST(IncludeDirection, NoCMakeFileLinksWholeArchivesOrSetsLinkMultiplicity) {
    // The fixture is skipped because it breaks these rules on purpose. Unlike the include walk,
    // this one still reads tools, bench and the rest of tests.
    const auto violations = layers::CheckCMake(kSource, {"build", "content", "tests/tools/layers/fixture"});
    Report("CMake lines paper over a library cycle", violations);
}

}  // namespace
