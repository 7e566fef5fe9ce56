// Reading plans: header values, grids, and the file/line/column of every fault.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tools/levels/Generator.h"
#include "tools/levels/PlanParser.h"

namespace levelgen {
namespace {

// A small valid level: two rooms joined by a door, both elevators, a start and a spawn.
const char* kGood = R"({
  "title": "Small",
  "kind": "house",
  "manager": "LevelTutorialManager",
  "rules": "RulesDoom",
  "levelManager": {"levelTime": 75, "tutorialPlayerRole": "Sword",
                   "characterProperty": [{"role": "M16", "amount": 2}, {"role": 11}]},
  "rooms": [{"name": "Hall", "cell": [2, 1], "walls": "#ff8000"}]
}
storey 0
#########
#P.....S#
#EE#D#XX#
#EE#.#XX#
#########
)";

TEST(PlanParser, ReadsHeaderValuesAndGrid) {
    Plan p = ParsePlan(kGood, "levels/Small.level");
    EXPECT_EQ(p.sceneName, "Small");
    EXPECT_EQ(p.title, "Small");
    EXPECT_EQ(p.kind, "house");
    EXPECT_EQ(p.manager, "LevelTutorialManager");
    EXPECT_EQ(p.rules, "RulesDoom");
    EXPECT_DOUBLE_EQ(p.managerValues["levelTime"].get<double>(), 75);
    // Roles by name or by value both end up as their values.
    EXPECT_EQ(p.managerValues["tutorialPlayerRole"], 3);
    // The first entry names its role and the second gives the number 11, which must come through
    // unchanged. Mixing both forms in one list shows that each entry is resolved separately.
    EXPECT_EQ(p.managerValues["characterProperty"][0]["role"], 4);
    EXPECT_EQ(p.managerValues["characterProperty"][0]["amount"], 2);
    EXPECT_EQ(p.managerValues["characterProperty"][1]["role"], 11);
    // The second entry gives no amount, so the 1 is filled in by the parser.
    EXPECT_EQ(p.managerValues["characterProperty"][1]["amount"], 1);
    ASSERT_EQ(p.rooms.size(), 1u);
    // The header writes the cell as [column, row] without a storey; the parsed cell puts the
    // storey first, and it is 0 when none is given.
    EXPECT_EQ(p.rooms[0].seed, (CellAt{0, 2, 1}));
    // An assertion that stops the test, because the following checks dereference the optional,
    // which is undefined when it is empty.
    ASSERT_TRUE(p.rooms[0].walls.has_value());
    EXPECT_DOUBLE_EQ(p.rooms[0].walls->r, 1.0);
    // Each pair of hex digits is divided by 255: ff gives 255 / 255 = 1, 80 gives 128 / 255, about
    // 0.502, and 00 gives 0.
    EXPECT_NEAR(p.rooms[0].walls->g, 128 / 255.0, 1e-9);
    EXPECT_DOUBLE_EQ(p.rooms[0].walls->b, 0.0);
    ASSERT_EQ(p.storeys.size(), 1u);
    EXPECT_EQ(p.storeys[0].firstLine, 11);
    EXPECT_EQ(p.storeys[0].rows.size(), 5u);
    // Column comes before row, and both count from 0, so (1, 1) is the second character of the
    // second row.
    EXPECT_EQ(p.storeys[0].At(1, 1), 'P');
    EXPECT_EQ(p.storeys[0].At(40, 1), ' ');  // beyond a row: void
    // Cells count from 0 but file positions from 1. Row 1 lies one below the first row, 11 + 1 =
    // 12, and column 7, the 'S', is the eighth character of its line.
    EXPECT_EQ(p.PositionOf(CellAt{0, 7, 1}).line, 12);
    EXPECT_EQ(p.PositionOf(CellAt{0, 7, 1}).column, 8);
}

// One faulty plan and the error it must raise. The name becomes part of the test's name, so it
// must stay unique within its suite even after CaseName has dropped spaces and punctuation.
struct BadPlan {
    const char* name;
    std::string text;
    // Line and column count from 1 over the whole text, header included. A fault that is something
    // absent, such as a missing exit elevator or player start, has no place of its own and is
    // expected at 1, 1.
    int line;
    int column;
    // Only a fragment of the message, so the rest of the wording can change without breaking the
    // case.
    const char* says;
};

// The same grid as in kGood, valid on its own, so that the header put before it holds the only
// fault. It begins with the storey line, so the header text must end with a newline, or the two
// would run together on one line.
std::string Grid() {
    return "storey 0\n#########\n#P.....S#\n#EE#D#XX#\n#EE#.#XX#\n#########\n";
}

// The suites for headers, grids and layouts all use this one fixture, and so the single test body
// below.
class PlanFaults : public ::testing::TestWithParam<BadPlan> {};

// googletest accepts only letters, digits and underscores in a parameter name and rejects
// duplicates. Words are therefore joined with capitals: "teaser pick-up not a path" becomes
// "TeaserPickUpNotAPath", the hyphen splitting a word just as a space does.
std::string CaseName(const ::testing::TestParamInfo<BadPlan>& info) {
    std::string out;
    bool up = true;
    for (const char* c = info.param.name; *c; ++c) {
        // The cast is needed because the character functions are undefined for negative values,
        // which a plain char can hold.
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            out += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            up = false;
        } else {
            up = true;
        }
    }
    return out;
}

// Parsing and generation run as one expression, since some faults show in the text and others only
// once the grid is understood. A case need not say which stage reports it. An exception of another
// type is not caught here and fails the test by itself.
TEST_P(PlanFaults, NameTheFileLineAndColumn) {
    const BadPlan& c = GetParam();
    try {
        GenerateScene(ParsePlan(c.text, "levels/Bad.level"));
        // Reached only when both stages accept the plan; without it, a fault that is no longer
        // detected would pass silently.
        FAIL() << "no error for " << c.name;
    } catch (const PlanError& e) {
        EXPECT_EQ(e.file(), "levels/Bad.level");
        EXPECT_EQ(e.line(), c.line) << e.what();
        EXPECT_EQ(e.column(), c.column) << e.what();
        EXPECT_NE(e.message().find(c.says), std::string::npos) << e.what();
        // The full text must start with file:line:column, for example "levels/Bad.level:3:13: "
        // for the unknown key. Searching backwards from position 0 can match only at the very
        // start, so the result 0 means "begins with".
        std::string prefix =
            "levels/Bad.level:" + std::to_string(c.line) + ":" + std::to_string(c.column) + ": ";
        EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << e.what();
    }
}

// For a wrong key or value the position is usually that of the value, not the key: in the line
// with "colour" the key starts at column 3, but the 1 at column 13 is reported. Gold on an
// ambusher is the exception, reported at the opening brace of the prop, column 18. The trailing
// comma shows up only at the closing brace on the next line, hence 3, 1.
INSTANTIATE_TEST_SUITE_P(
    Header, PlanFaults,
    ::testing::Values(
        BadPlan{"no header", "storey 0\n#\n", 1, 1, "begins with its JSON header"},
        BadPlan{"syntax", "{\n  \"kind\": \"office\",\n}\n" + Grid(), 3, 1, "syntax error"},
        BadPlan{"unclosed", "{ \"kind\": \"office\"\n" + Grid(), 1, 1, "never closed"},
        BadPlan{"unknown key", "{\n  \"kind\": \"office\",\n  \"colour\": 1\n}\n" + Grid(), 3, 13,
                "unknown key 'colour'"},
        BadPlan{"unknown kind", "{ \"kind\": \"castle\" }\n" + Grid(), 1, 11, "unknown level kind"},
        BadPlan{"unknown manager value", "{\n \"levelManager\": {\"levelTim\": 3}\n}\n" + Grid(), 2, 31,
                "no editor value 'levelTim'"},
        BadPlan{"value of another variant", "{\n \"levelManager\": {\"minGoldDrop\": 3}\n}\n" + Grid(), 2, 34,
                "belongs to LevelCounterStrikeManager"},
        BadPlan{"wrong value type", "{ \"levelManager\": {\"canAIAttack\": 1} }\n" + Grid(), 1, 35,
                "true or false"},
        BadPlan{"unknown role", "{ \"levelManager\": {\"playerRole\": \"Wizard\"} }\n" + Grid(), 1, 34,
                "unknown role 'Wizard'"},
        BadPlan{"unknown weapon spawner",
                "{ \"weapons\": {\"spawners\": [{\"kind\": \"cone\"}]} }\n" + Grid(), 1, 37,
                "direct, circle or rectangle"},
        BadPlan{"weapon spawner size",
                "{ \"weapons\": {\"spawners\": [{\"kind\": \"rectangle\", \"size\": [4]}]} }\n" + Grid(), 1,
                58, "'size' must be [x, z]"},
        BadPlan{"bad colour",
                "{ \"rooms\": [{\"name\": \"A\", \"cell\": [2, 1], \"floor\": \"red\"}] }\n" + Grid(), 1, 52,
                "#rrggbb"},
        BadPlan{"cell not a pair", "{ \"rooms\": [{\"name\": \"A\", \"cell\": [2]}] }\n" + Grid(), 1, 35,
                "[column, row]"},
        BadPlan{"unknown rule", "{ \"rules\": \"RulesChaos\" }\n" + Grid(), 1, 12, "unknown rule component"},
        BadPlan{"number out of range", "{ \"storeyHeight\": 1 }\n" + Grid(), 1, 19, "between"},
        BadPlan{"unknown level prop",
                "{ \"levelProps\": [{\"kind\": \"cannon\", \"cell\": [2, 1]}] }\n" + Grid(), 1, 27,
                "ambusher or teaser"},
        BadPlan{
            "gold on an ambusher",
            "{ \"levelProps\": [{\"kind\": \"ambusher\", \"cell\": [2, 1], \"coinAmount\": 5}] }\n" + Grid(),
            1, 18, "only a teaser pays gold"},
        BadPlan{"teaser pick-up not a path",
                "{ \"levelProps\": [{\"kind\": \"teaser\", \"cell\": [2, 1], \"pickups\": [3]}] }\n" + Grid(),
                1, 65, "expected a content path"},
        BadPlan{"teaser setting on an ambusher",
                "{ \"levelProps\": [{\"kind\": \"ambusher\", \"cell\": [2, 1], \"chanceToShowUp\": 1}] }\n" +
                    Grid(),
                1, 73, "setting of the teaser only"},
        BadPlan{
            "ambusher setting on a teaser",
            "{ \"levelProps\": [{\"kind\": \"teaser\", \"cell\": [2, 1], \"attackTime\": 1}] }\n" + Grid(), 1,
            67, "setting of the ambusher only"},
        BadPlan{"chance above one",
                "{ \"levelProps\": [{\"kind\": \"teaser\", \"cell\": [2, 1], \"chanceToShowUp\": 1.5}] }\n" +
                    Grid(),
                1, 71, "between 0 and 1"},
        BadPlan{"negative radius",
                "{ \"levelProps\": [{\"kind\": \"ambusher\", \"cell\": [2, 1], \"checkRadius\": -1}] }\n" +
                    Grid(),
                1, 70, "between"}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Grids, PlanFaults,
    ::testing::Values(
        BadPlan{"unknown character", "{}\nstorey 0\n#####\n#P?.#\n", 4, 3, "unknown cell character '?'"},
        BadPlan{"tab", "{}\nstorey 0\n#####\n#P\t.#\n", 4, 3, "tabs"},
        BadPlan{"prop letter not in the legend", "{}\nstorey 0\n#####\n#P.q#\n", 4, 4,
                "no prop is drawn by 'q'"},
        BadPlan{"row before storey", "{}\n#####\n", 2, 1, "expected \"storey 0\""},
        BadPlan{"storeys out of order", "{}\nstorey 1\n#\n", 2, 8, "expected storey 0"},
        BadPlan{"no storey", "{}\n", 1, 1, "at least \"storey 0\""},
        BadPlan{"text after the header", "{} x\nstorey 0\n#\n", 1, 4, "nothing may follow the header"}),
    CaseName);

// Faults in what the grid means: named at the offending cell or header value.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PlanFaults,
    ::testing::Values(
        BadPlan{"no exit elevator", "{}\nstorey 0\n#####\n#P..#\n#EE##\n#EE##\n#####\n", 1, 1, "no EXIT"},
        BadPlan{"two entry elevators",
                "{}\nstorey 0\n########\n#P.....#\n#EE#EE##\n#EE#EE##\n#XX.##.#\n#XX....#\n########\n", 5, 5,
                "more than one ENTRY"},
        BadPlan{"elevator open on two sides", "{}\nstorey 0\n#######\n#P....#\n#.EE#X#\n#.EE#X#\n#######\n",
                5, 3, "exactly one side"},
        BadPlan{"elevator not a rectangle", "{}\nstorey 0\n#######\n#P....#\n#EE#XX#\n#E##XX#\n#######\n", 5,
                2, "rectangle"},
        BadPlan{"doorway without wall",
                "{}\nstorey 0\n#########\n#P.....S#\n#EE#D.XX#\n#EE#..XX#\n#########\n", 5, 5,
                "wall on both ends"},
        BadPlan{"doorway blocked by furniture",
                "{}\nstorey 0\n#########\n#P..c..S#\n#EE#D#XX#\n#EE#.#XX#\n#########\n", 5, 5,
                "open floor on both sides"},
        BadPlan{"doorway too wide",
                "{}\nstorey 0\n##########\n#P......S#\n#EE#DDD#X#\n#EE#...#X#\n##########\n", 5, 5,
                "at most 2.5 m"},
        BadPlan{"room on a wall", "{ \"rooms\": [{\"name\": \"A\", \"cell\": [0, 0]}] }\n" + Grid(), 1, 13,
                "not open floor"},
        BadPlan{"two rooms in one area",
                "{ \"rooms\": [\n {\"name\": \"A\", \"cell\": [2, 1]},\n {\"name\": \"B\", \"cell\": [5, "
                "1]}\n] }\n" +
                    Grid(),
                3, 2, "same open area as room 'A'"},
        BadPlan{"door override off a doorway",
                "{ \"doors\": [{\"cell\": [2, 1], \"kind\": \"slide\"}] }\n" + Grid(), 1, 13, "no doorway"},
        BadPlan{"spawn override off a spawn point", "{ \"spawns\": [{\"cell\": [2, 1]}] }\n" + Grid(), 1, 14,
                "no bot spawn point"},
        BadPlan{"no player start", "{}\nstorey 0\n########\n#......#\n#EE##XX#\n#EE##XX#\n########\n", 1, 1,
                "no player start"},
        BadPlan{"unreachable spawn point",
                "{}\nstorey 0\n##########\n#P....#S.#\n#EE#XX####\n#EE#XX#\n########\n", 4, 8,
                "bot spawn point cannot be reached"},
        BadPlan{"narrow stairs",
                "{}\nstorey "
                "0\n#######\n#P....#\n#.^^..#\n#.^^..#\n#.^^..#\n#.^^..#\n#.^^..#\n#.....#\n#EE#XX#\n#EE#XX#"
                "\n#######\nstorey 1\n#######\n#.....#\n#.  ..#\n",
                5, 3, "at least 2.5 m wide"},
        BadPlan{"steep stairs",
                "{}\nstorey "
                "0\n#######\n#P....#\n#^^^..#\n#^^^..#\n#^^^..#\n#.....#\n#EE#XX#\n#EE#XX#\n#######\nstorey "
                "1\n#######\n#.....#\n#   ..#\n#   ..#\n#   ..#\n",
                5, 2, "needs at least 5 cells"},
        BadPlan{"stairs to nowhere",
                "{}\nstorey "
                "0\n#######\n#.....#\n#^^^..#\n#^^^..#\n#^^^..#\n#^^^..#\n#^^^..#\n#P....#\n#EE#XX#\n#EE#XX#"
                "\n#######\n",
                5, 2, "storey that the plan does not have"},
        BadPlan{
            "upper spawn point over a wall",
            "{}\nstorey "
            "0\n#######\n#.....#\n#^^^..#\n#^^^..#\n#^^^..#\n#^^^..#\n#^^^..#\n#P...##\n#EEXX##\n#EEXX##\n###"
            "####\nstorey 1\n#######\n#.....#\n#   ..#\n#   ..#\n#   ..#\n#   ..#\n#   ..#\n#....S#\n",
            22, 6, "needs open floor below it"},
        BadPlan{"floor over stairs",
                "{}\nstorey "
                "0\n#######\n#.....#\n#^^^..#\n#^^^..#\n#^^^..#\n#^^^..#\n#^^^..#\n#P....#\n#EE#XX#\n#EE#XX#"
                "\n#######\nstorey 1\n#######\n#.....#\n#   ..#\n#  ...#\n",
                18, 4, "must be void"}),
    CaseName);

}  // namespace
}  // namespace levelgen

#include "tools/levels/JsonLocator.h"

namespace levelgen {
namespace {

// The text packs the awkward cases together: a slash, a tilde and an escaped quote in keys, a
// brace inside a string, empty containers and a character of several bytes. Miscounting any of
// them would shift the columns after it.
TEST(JsonLocator, FindsEveryValueThroughNestingEscapesAndWideCharacters) {
    // Line 3 onward of some file; "é" is one column, however many bytes it takes.
    const char* text = "{\n  \"a/b\": [1, {\"q\\\"x\": true}],\n  \"é\": \"}\", \"~k\": [[], {}] }";
    // The second argument is the number given to the first line of the text, so its second line is
    // reported as 4.
    auto at = LocateJsonValues(text, 3);
    auto pos = [&](const std::string& p) {
        // A path that was not found becomes -1, -1, which fails the comparison readably instead of
        // dereferencing the end iterator.
        auto it = at.find(p);
        return it == at.end() ? std::pair<int, int>{-1, -1}
                              : std::pair<int, int>{it->second.line, it->second.column};
    };
    EXPECT_EQ(pos(""), std::make_pair(3, 1));
    // Paths are JSON pointers, where a slash within a key is written ~1 and a tilde ~0; unescaped,
    // "a/b" would read as two steps.
    EXPECT_EQ(pos("/a~1b"), std::make_pair(4, 10));
    EXPECT_EQ(pos("/a~1b/0"), std::make_pair(4, 11));
    EXPECT_EQ(pos("/a~1b/1"), std::make_pair(4, 14));
    // The path holds the decoded key q"x, while the column counts the source as written: the key
    // with its backslash and quotes takes columns 15 to 20, so the value starts at 23.
    EXPECT_EQ(pos("/a~1b/1/q\"x"), std::make_pair(4, 23));
    EXPECT_EQ(pos("/é"), std::make_pair(5, 8));
    EXPECT_EQ(pos("/~0k"), std::make_pair(5, 19));
    EXPECT_EQ(pos("/~0k/1"), std::make_pair(5, 24));
    // The result is the offset just past the matching brace, in bytes, and here that is the whole
    // text. The brace inside the string "}" must not end the object early.
    EXPECT_EQ(FindObjectEnd(text, 0), std::string_view(text).size());
    // The only closing brace is inside a string, so the object is never closed; counting it would
    // give 8 instead.
    EXPECT_EQ(FindObjectEnd("{\"a\": \"}\"", 0), std::string_view::npos);
}

}  // namespace
}  // namespace levelgen
