// The letter quest's data and texts: the word pool, the letter pictures (from "a"), and the
// quest line that colours the letters taken.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "tests/support/LogCapture.h"
#include "world/LetterData.h"
#include "world/LetterQuest.h"

namespace {

using ::testing::HasSubstr;
using testsupport::LogCapture;
using testsupport::LoggedAt;

// Seven requests on three words come back as a, b, c, a, b, c, a, so the pool steps through its
// list and wraps. A single word repeats without end.
TEST(LetterData, ThePoolServesEveryWordInOrderThenStartsAgain) {
    struct Case {
        std::vector<std::string> words;
        std::vector<std::string> served;
    };
    const std::vector<Case> cases = {
        {{"one"}, {"one", "one", "one"}},
        {{"a", "b", "c"}, {"a", "b", "c", "a", "b", "c", "a"}},
    };
    for (const Case& c : cases) {
        LetterData data;
        data.mission = c.words;
        std::vector<std::string> got;
        for (size_t i = 0; i < c.served.size(); ++i)
            got.push_back(data.GetRandomMission());
        EXPECT_EQ(got, c.served) << c.words.size() << " words";
    }
    // A word list that shrinks between uses still serves only its own words.
    LetterData data;
    // One word has been served, so the next place is the second. The new list has no second word,
    // and the pool must come back inside it.
    data.mission = {"a", "b", "c"};
    data.GetRandomMission();
    data.mission = {"x"};
    EXPECT_EQ(data.GetRandomMission(), "x");

    // An empty pool answers with an empty word and a warning; there is no word to wrap round to.
    LogCapture log;
    LetterData empty;
    EXPECT_EQ(empty.GetRandomMission(), "");
    EXPECT_THAT(log, LoggedAt(engine::LogLevel::Warning, HasSubstr("no words")));
}

// The index is the distance from 'a' whatever the case: 'Q' counts as 'q', 16 places on, and gives
// picture 16.
TEST(LetterData, PicturesBeginAtAAndACharacterOutsideThemHasNone) {
    // Owns the textures that data refers to by raw pointer, so it is declared first and outlives
    // data.
    std::vector<std::unique_ptr<engine::Texture2D>> pictures;
    LetterData data;
    for (int i = 0; i < 26; ++i) {
        pictures.push_back(engine::Texture2D::Solid(std::string(1, static_cast<char>('a' + i)),
                                                    engine::Color(static_cast<float>(i) / 26.f, 0, 0, 1)));
        data.textures.emplace_back(pictures.back().get());
    }
    EXPECT_EQ(data.GetTexture('a'), pictures[0].get());
    EXPECT_EQ(data.GetTexture('b'), pictures[1].get());
    EXPECT_EQ(data.GetTexture('z'), pictures[25].get());
    EXPECT_EQ(data.GetTexture('Q'), pictures[16].get());
    for (char outside : {'`', '{', '1', ' ', '\xe9'}) {
        // A fresh capture for each character keeps an earlier warning from satisfying this check.
        LogCapture log;
        EXPECT_EQ(data.GetTexture(outside), nullptr) << static_cast<int>(outside);
        EXPECT_THAT(log, LoggedAt(engine::LogLevel::Warning, HasSubstr("no picture")));
    }
    // Pictures 0 to 2 remain, so 'd' at index 3 has none: the limit is the list's size, not the
    // alphabet.
    data.textures.resize(3);
    EXPECT_EQ(data.GetTexture('c'), pictures[2].get());
    EXPECT_EQ(data.GetTexture('d'), nullptr);
}

TEST(LetterQuestText, TheStartAndProgressLinesColourExactlyThePositionsTaken) {
    EXPECT_EQ(LetterQuest::StartText("office"), "<size=40>Collect letters:</size> OFFICE");
    struct Case {
        std::vector<int> taken;
        std::string line;
    };
    // Positions may arrive in any order: 2, 0, 1 still colours the word from left to right, with a
    // separate tag per letter.
    const std::vector<Case> cases = {
        {{}, "<size=40>Collect letters</size> OFFICE"},
        {{5}, "<size=40>Collect letters</size> OFFIC<color=yellow>E</color>"},
        // One copy of a repeated letter: only that copy turns yellow.
        {{2}, "<size=40>Collect letters</size> OF<color=yellow>F</color>ICE"},
        {{2, 0, 1},
         "<size=40>Collect letters</size> <color=yellow>O</color><color=yellow>F</color>"
         "<color=yellow>F</color>ICE"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LetterQuest::ProgressText("office", c.taken), c.line);
}

}  // namespace
