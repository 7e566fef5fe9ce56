// The game's own level plans: every one generates, can be walked, is the size of a level, and
// its committed scene is what the generator makes of it today.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"
#include "tools/levels/Generator.h"
#include "tools/levels/Layout.h"
#include "tools/levels/PlanParser.h"
#include "tools/levels/Reachability.h"
#include "tools/levels/Vocabulary.h"

namespace levelgen {
namespace {

namespace fs = std::filesystem;

// Plans are read from its levels folder and the committed scenes from Scenes/Levels.
const fs::path kContent = BOTCHASE_CONTENT_DIR;

// Looks only at the levels folder itself, not at folders below it. The sort gives the tests the
// same order on every machine, since a directory iterator promises none.
std::vector<fs::path> Plans() {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(kContent / "levels"))
        if (e.path().extension() == ".level") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Binary mode keeps the bytes as they are on disk, which the comparison with generated text relies
// on. A file that cannot be opened gives an empty string, so a test that needs the file to exist
// has to ask for that itself or fail on the empty text.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ContentLevels, EveryPlanGeneratesItsCommittedSceneAndCanBeWalked) {
    std::vector<fs::path> plans = Plans();
    // Without this an empty folder would let the loop below pass with nothing tested.
    ASSERT_FALSE(plans.empty());
    for (const fs::path& p : plans) {
        // Adds the plan's file name to any failure raised in this round of the loop, as the
        // messages below do not all name it.
        SCOPED_TRACE(p.filename().string());
        Plan plan = LoadPlan(p);
        Layout layout = Analyse(plan);
        // Each unreachable thing is a failure of its own that does not stop the test, so one run
        // lists them all.
        for (const Unreached& u : FindUnreachable(layout))
            ADD_FAILURE() << u.what << " at storey " << u.cell.storey << " cell " << u.cell.col << ","
                          << u.cell.row << " cannot be reached";
        // The scene is found by the plan's sceneName, whereas the tests further down open scenes
        // by the stem of the plan file. The two names therefore have to agree for a level to pass
        // everywhere.
        fs::path scene = kContent / "Scenes" / "Levels" / (plan.sceneName + ".json");
        // Ends the whole test at the first plan without a scene, so later plans are not looked at
        // in that run.
        ASSERT_TRUE(fs::exists(scene)) << "no committed scene; run levelgen";
        // Compares with == inside EXPECT_TRUE, so a mismatch prints the short advice and not two
        // whole scenes. The match is on text, so a change in number format or key order counts as
        // out of date too.
        EXPECT_TRUE(SceneText(GenerateScene(plan)) == Read(scene))
            << scene << " is out of date; run levelgen --all content/levels --out content/Scenes/Levels";
    }
}

TEST(ContentLevels, TheGameHasTutorialsABonusLevelAndEightNormalLevelsOfThreeKinds) {
    std::map<std::string, int> kinds;
    for (const fs::path& p : Plans()) {
        SCOPED_TRACE(p.filename().string());
        Plan plan = LoadPlan(p);
        Layout L = Analyse(plan);
        // Counted before the early continue below, so that tutorials and the bonus level reach the
        // totals at the end.
        ++kinds[plan.kind];
        bool normal = plan.kind == "office" || plan.kind == "house" || plan.kind == "tower";
        // The three normal kinds share one manager, and so would a kind not named here.
        const char* manager = plan.kind == "tutorial" ? "LevelTutorialManager"
                              : plan.kind == "bonus"  ? "LevelCounterStrikeManager"
                                                      : "LevelManager";
        EXPECT_EQ(plan.manager, manager);
        // About the map square across, whatever the kind.
        double across = std::max(L.width, L.height) * plan.cellSize;
        // The larger side decides: a plan of 40 by 50 cells with a cell size of 1 is 50 across and
        // passes, while one of 40 by 44 gives 44 and fails.
        EXPECT_GE(across, 46.0);
        EXPECT_LE(across, 52.0);
        // Both starts, both elevators; a monster start near the far elevator for normal levels.
        EXPECT_FALSE(L.monsterStarts.empty());
        EXPECT_EQ(L.elevators.size(), 2u);
        // Tutorials and the bonus level stop here; the minimum contents below are asked of normal
        // levels only.
        if (!normal) continue;
        EXPECT_GE(L.rooms.size(), 5u);
        EXPECT_GE(L.doors.size(), 5u);
        EXPECT_GE(L.hidingSpots.size(), 4u);
        EXPECT_GE(L.spawns.size(), 5u);
        EXPECT_GE(L.pickups.size(), 4u);
        EXPECT_GE(L.weaponSpawners.size(), 2u);
        EXPECT_GE(L.objectPoints.size(), 3u);
        EXPECT_GE(L.props.size(), 20u);
        int startSpawns = 0;
        for (const SpawnPoint& s : L.spawns)
            startSpawns += s.kind == "start";
        EXPECT_GE(startSpawns, 1) << "nobody to meet until a door opens";
        if (plan.kind == "tower") {
            EXPECT_GE(L.storeyCount, 2);
            EXPECT_FALSE(L.flights.empty());
            EXPECT_NE(L.elevators[0].storey, L.elevators[1].storey) << "the exit is upstairs";
        }
    }
    EXPECT_GE(kinds["tutorial"], 1);
    EXPECT_EQ(kinds["bonus"], 1);
    // The three minimums below add up to 6, so this asks for at least two more normal levels, of
    // whichever kinds. Indexing the map gives 0 for a kind no plan has, so a missing kind fails as
    // a count.
    EXPECT_GE(kinds["office"] + kinds["house"] + kinds["tower"], 8);
    EXPECT_GE(kinds["office"], 2);
    EXPECT_GE(kinds["house"], 2);
    EXPECT_GE(kinds["tower"], 2);
}

// A level with weapon spawners offers roles, and its second pass of pick-ups draws no more
// entries than its list holds (the draw list is never refilled); the levels use every kind of
// weapon spawner.
TEST(ContentLevels, EveryLevelsWeaponRolesCanAllBeSpawned) {
    std::set<std::string> kinds;
    for (const fs::path& p : Plans()) {
        SCOPED_TRACE(p.filename().string());
        Plan plan = LoadPlan(p);
        Layout L = Analyse(plan);
        // The layout's spawner i takes entry i of the plan's list, and spawners past the end of
        // that list are direct. With three spawners and one entry "circle", the kinds are circle,
        // direct, direct.
        for (size_t i = 0; i < L.weaponSpawners.size(); ++i)
            kinds.insert(i < plan.weaponSpawners.size() ? plan.weaponSpawners[i].kind : "direct");
        if (L.weaponSpawners.empty()) continue;
        const Json& roles = plan.weaponRoles;
        ASSERT_FALSE(roles.empty()) << "a level with weapon spawners needs roles";
        int total = 0;
        // Reading entry 0 needs the check above that the list is not empty.
        int smallest = roles[0][std::string(vocab::kCharacterPropertyAmount)].get<int>();
        // A set, because several entries may name the same role and the first pass counts each
        // role once.
        std::set<int> distinct;
        for (const Json& r : roles) {
            const int amount = r[std::string(vocab::kCharacterPropertyAmount)].get<int>();
            total += amount;
            smallest = std::min(smallest, amount);
            distinct.insert(r[std::string(vocab::kCharacterPropertyRole)].get<int>());
        }
        // The first pass is taken as smallest pieces of each distinct role, and the rest is left
        // to the second. Amounts 2, 3 and 1 for three roles give 6 - 1 * 3 = 3, which three
        // entries can serve; amounts 1 and 5 for two roles give 6 - 1 * 2 = 4, more than the two
        // entries there are.
        const int extra = total - smallest * static_cast<int>(distinct.size());
        EXPECT_LE(extra, static_cast<int>(roles.size()));
    }
    // Compares whole sets, so a kind that no level uses fails, and so does a kind not listed here.
    EXPECT_EQ(kinds, (std::set<std::string>{"direct", "circle", "rectangle"}));
}

// Every component type in the scenes comes from the vocabulary table, so renaming a type there
// renames it everywhere.
TEST(ContentLevels, ScenesNameOnlyComponentTypesOfTheVocabulary) {
    namespace v = vocab;
    std::set<std::string> known;
    // A component type that is new to the scenes has to be added here as well as to the
    // vocabulary, or the test reports it as unknown.
    for (std::string_view t : {v::kMeshFilter,
                               v::kRoomGraph,
                               v::kMeshRenderer,
                               v::kLight,
                               v::kCamera,
                               v::kBoxCollider,
                               v::kNavGeometry,
                               v::kLevelManager,
                               v::kLevelTutorialManager,
                               v::kLevelCounterStrikeManager,
                               v::kFallBackPlane,
                               v::kWorldApi,
                               v::kDoor,
                               v::kSingleDoor,
                               v::kDoubleDoor,
                               v::kSlideDoor,
                               v::kElevator,
                               v::kCloset,
                               v::kToyBox,
                               v::kSpawnAtStart,
                               v::kSpawnInRoom,
                               v::kSpawnOnTrigger,
                               v::kCharacterSpawner,
                               v::kCollectibleSpawnerManager,
                               v::kDirectSpawner,
                               v::kWeaponPickerManager,
                               v::kWeaponPickerDirectSpawner,
                               v::kWeaponPickerCircleSpawner,
                               v::kWeaponPickerRectangleSpawner,
                               v::kBreakable,
                               v::kQuestTarget,
                               v::kCrib,
                               v::kStartTuts,
                               v::kMoveTuts,
                               v::kJumpTuts,
                               v::kBabyTuts,
                               v::kHowToKill,
                               v::kCanvas,
                               v::kCanvasScaler,
                               v::kImage,
                               v::kText,
                               v::kLineSpawner,
                               v::kCircleOutlineSpawner,
                               v::kCircleSpawner,
                               v::kRectangleSpawner,
                               v::kRigidbody,
                               v::kPuddle,
                               v::kHole,
                               v::kAudioSource,
                               v::kToiletFlush,
                               v::kWindowJumpScare,
                               v::kAnimator,
                               v::kChairOscillation,
                               v::kMaterialModifier,
                               v::kRandomGrass,
                               v::kMinimapItem,
                               v::kSpriteRenderer,
                               v::kAmbusher,
                               v::kTeaser,
                               v::kPortalOpener,
                               v::kIndicator,
                               v::kMarkerAnimation,
                               v::kQuaternionIdentity,
                               v::kAutoScrollUV,
                               v::kOutline,
                               v::kIgnoreOutline})
        known.insert(std::string(t));
    for (std::string_view r : v::kRules)
        known.insert(std::string(r));
    // Types are gathered from all scenes first, so an unknown one is reported once however often
    // it occurs. The report names the type but not the level.
    std::set<std::string> seen;
    // Held in a std::function so that the lambda can call itself for the children.
    std::function<void(const Json&)> walk = [&](const Json& n) {
        // The key is tested first because indexing a const Json with a missing key is not allowed.
        if (n.contains("components"))
            for (const Json& c : n["components"])
                seen.insert(c["type"].get<std::string>());
        if (n.contains("children"))
            for (const Json& c : n["children"])
                walk(c);
    };
    for (const fs::path& p : Plans()) {
        // A missing scene reads as an empty string, which the parser rejects with an exception, so
        // the test fails instead of skipping the level.
        Json scene = Json::parse(Read(kContent / "Scenes" / "Levels" / (p.stem().string() + ".json")));
        for (const Json& o : scene["objects"])
            walk(o);
    }
    for (const std::string& t : seen)
        EXPECT_TRUE(known.count(t)) << t;
}

// The shooting tutorial (displayed level 1) plays the plant quest: it needs seven plants marked
// for the quest, and a breakable that is not one of them (a vase) that must not count.
TEST(ContentLevels, TheShootingTutorialHasSevenQuestPlantsAndAnUnmarkedBreakable) {
    namespace v = vocab;
    Json scene = Json::parse(Read(kContent / "Scenes" / "Levels" / "Tutorial1.json"));
    int plants = 0, unmarked = 0;
    std::function<void(const Json&)> walk = [&](const Json& n) {
        bool breakable = false;
        std::string quest;
        if (n.contains("components"))
            for (const Json& c : n["components"]) {
                if (c["type"] == v::kBreakable) breakable = true;
                // A mark that has no quest name leaves quest empty, and the object then counts as
                // unmarked.
                if (c["type"] == v::kQuestTarget) quest = c.value(std::string(v::kQuestTargetQuest), "");
            }
        if (quest == "DestroyPlantQuest") ++plants;
        // An object marked for some other quest raises neither count: it is not a plant of this
        // quest, and it is not unmarked either.
        if (breakable && quest.empty()) ++unmarked;
        if (n.contains("children"))
            for (const Json& c : n["children"])
                walk(c);
    };
    for (const Json& o : scene["objects"])
        walk(o);
    EXPECT_GE(plants, 7);
    EXPECT_GE(unmarked, 1);
}

// What the player should notice glows: every object a side quest asks for (its mark, or the
// crib) carries an outline, and nothing unmarked does; a rocking chair's shadow keeps flat.
TEST(ContentLevels, QuestObjectsGlowAndRockingChairsKeepTheirShadowFlat) {
    namespace v = vocab;
    int marked = 0, outlinedMarked = 0, outlinedUnmarked = 0, rockers = 0, flatShadows = 0;
    std::function<void(const Json&)> walk = [&](const Json& n) {
        bool quest = false, outline = false, rocks = false;
        if (n.contains("components"))
            for (const Json& c : n["components"]) {
                if (c["type"] == v::kQuestTarget || c["type"] == v::kCrib) quest = true;
                if (c["type"] == v::kOutline) outline = true;
                if (c["type"] == v::kChairOscillation) rocks = true;
            }
        // The bools add as 0 or 1. An object with both a mark and an outline raises marked and
        // outlinedMarked together, so the two totals are equal only when no marked object lacks
        // its outline.
        marked += quest;
        outlinedMarked += quest && outline;
        outlinedUnmarked += !quest && outline;
        if (rocks) {
            ++rockers;
            // Only direct children are searched, so the component that keeps the shadow flat has
            // to sit on an immediate child of the rocking object.
            for (const Json& child : n["children"])
                for (const Json& c : child["components"])
                    if (c["type"] == v::kQuaternionIdentity) ++flatShadows;
        }
        if (n.contains("children"))
            for (const Json& c : n["children"])
                walk(c);
    };
    for (const fs::path& p : Plans()) {
        Json scene = Json::parse(Read(kContent / "Scenes" / "Levels" / (p.stem().string() + ".json")));
        for (const Json& o : scene["objects"])
            walk(o);
    }
    // This and the check on rockers keep the equalities from passing as 0 == 0 when the scenes
    // hold no such objects.
    EXPECT_GT(marked, 0);
    EXPECT_EQ(outlinedMarked, marked);
    EXPECT_EQ(outlinedUnmarked, 0);
    EXPECT_GT(rockers, 0);
    EXPECT_EQ(flatShadows, rockers);
}

// The program: a bad plan is reported as file:line:column with a failing exit status, a good
// one is written where asked.
TEST(Levelgen, ReportsABadPlanAndWritesAGoodOne) {
    testsupport::TempFolder folder("levelgen_test");
    const fs::path dir = folder.path();
    {
        // The streams live in an inner block so that both files are flushed and closed before the
        // program reads them.
        std::ofstream bad(dir / "Bad.level");
        bad << "{}\nstorey 0\n#####\n#P?.#\n";
        std::ofstream good(dir / "Good.level");
        good << "{}\nstorey 0\n#########\n#P.....S#\n#EE#D#XX#\n#EE#.#XX#\n#########\n";
    }
    // Hands back the exit status and puts the program's output in err, where the error message is
    // looked for.
    auto run = [&](const std::string& args, std::string& err) {
        testsupport::RunResult r = testsupport::Run(LEVELGEN_EXE, args);
        err = r.out;
        return r.exitCode;
    };
    std::string err;
    EXPECT_EQ(run("--check " + (dir / "Bad.level").string(), err), 1);
    EXPECT_NE(err.find((dir / "Bad.level").string() + ":4:3: unknown cell character '?'"), std::string::npos)
        << err;
    EXPECT_EQ(run("--out " + (dir / "out").string() + " " + (dir / "Good.level").string(), err), 0) << err;
    EXPECT_TRUE(fs::exists(dir / "out" / "Good.json"));
    // The program must write the very text the library gives in this process for the same plan.
    EXPECT_EQ(Read(dir / "out" / "Good.json"), SceneText(GenerateScene(LoadPlan(dir / "Good.level"))));
    // One bad plan among good ones still fails the run, and the good ones are still written.
    fs::remove_all(dir / "out");
    // The output folder was removed just before, so the Good.json found afterwards can only come
    // from this run and not from the one above.
    EXPECT_EQ(run("--all " + dir.string() + " --out " + (dir / "out").string(), err), 1);
    EXPECT_TRUE(fs::exists(dir / "out" / "Good.json"));
}

}  // namespace
}  // namespace levelgen
