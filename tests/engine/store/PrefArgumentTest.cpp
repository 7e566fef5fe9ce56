/*
 * Feeds a table of command-line style KEY=value texts to ParsePrefArgument and compares the key,
 * value and value type with what each row expects. Rows without an expected result must be refused
 * with an error text and must leave the output argument as it was.
 */
#include "engine/store/PrefArgument.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

struct ArgumentCase {
    const char* text;
    std::optional<PrefArgument> expected;  // nullopt: refused
};

TEST(PrefArgumentTest, ParsesTypedAndBareValuesAndRefusesTheRest) {
    // The first "=" ends the key, so "name=str:a=b=c" gives the text "a=b=c", and a key may itself
    // look like a type prefix. Bare values become int or float by their form: 5 is an int, 5.0 and
    // 1e3 are floats. An integer beyond the int range is refused, not turned into a float. The
    // smallest int is written as a subtraction because 2147483648 alone does not fit an int.
    const std::vector<ArgumentCase> cases = {
        {"GOLD=int:5", PrefArgument{"GOLD", 5}},
        {"GOLD=int:-2147483648", PrefArgument{"GOLD", -2147483647 - 1}},
        {"volume=float:0.5", PrefArgument{"volume", 0.5f}},
        {"volume=float:-1e-3", PrefArgument{"volume", -1e-3f}},
        {"float:7=float:7", PrefArgument{"float:7", 7.0f}},
        {"name=str:Bo", PrefArgument{"name", std::string("Bo")}},
        {"name=str:", PrefArgument{"name", std::string()}},
        {"name=str:a=b=c", PrefArgument{"name", std::string("a=b=c")}},
        {"name=str:5", PrefArgument{"name", std::string("5")}},
        {"DataLevel=str:{\"level\": 1}", PrefArgument{"DataLevel", std::string("{\"level\": 1}")}},
        {"KEY=5", PrefArgument{"KEY", 5}},
        {"KEY=-12", PrefArgument{"KEY", -12}},
        {"KEY=0.5", PrefArgument{"KEY", 0.5f}},
        {"KEY=5.0", PrefArgument{"KEY", 5.0f}},
        {"KEY=1e3", PrefArgument{"KEY", 1000.0f}},
        {"with space=1", PrefArgument{"with space", 1}},
        {"GOLD", std::nullopt},
        {"=int:5", std::nullopt},
        {"KEY=", std::nullopt},
        {"KEY=five", std::nullopt},
        {"KEY=int:", std::nullopt},
        {"KEY=int:5x", std::nullopt},
        {"KEY=int:0.5", std::nullopt},
        {"KEY=int:2147483648", std::nullopt},
        {"KEY=99999999999", std::nullopt},
        {"KEY=float:abc", std::nullopt},
        {"KEY=float:inf", std::nullopt},
        {"KEY=float:nan", std::nullopt},
        {"KEY=float:1e99", std::nullopt},
        {"KEY= 5", std::nullopt},
        {"KEY=bool:1", std::nullopt},
    };
    for (const ArgumentCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Holds a recognisable key, so a parser that writes to its output before refusing is
        // noticed.
        PrefArgument parsed{"untouched", 0};
        std::string error;
        bool ok = ParsePrefArgument(c.text, parsed, error);
        // Must be fatal: on a mismatch the code below could read an expected value that is not
        // there.
        ASSERT_EQ(ok, c.expected.has_value()) << error;
        if (ok) {
            EXPECT_EQ(parsed.key, c.expected->key);
            EXPECT_EQ(parsed.value, c.expected->value);
            // Shows the type on its own, so an int 5 where a float 5.0 was expected is easy to
            // tell from a wrong number.
            EXPECT_EQ(parsed.value.index(), c.expected->value.index());
        } else {
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(parsed.key, "untouched");
        }
    }
}

}  // namespace
}  // namespace engine
