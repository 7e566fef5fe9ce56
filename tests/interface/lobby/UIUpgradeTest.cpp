// The upgrade rows' price, label and button by stat level and gold; the panel's rows by
// displayed level.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/hub/IGame.h"
#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "interface/UiController.h"
#include "interface/lobby/UIUpgrade.h"
#include "tests/core/data/PlayerDataTestSupport.h"
#include "tests/scenarios/OfficeMatchSupport.h"

namespace {

class UIUpgradeTest : public playerdatatest::PlayerDataTest {
  protected:
    // IGame::Stats is static and outlives a test, so it goes back to its defaults here; otherwise
    // the levels set by one test would be the starting levels of the next.
    void TearDown() override {
        IGame::Stats = Stats{};
        PlayerDataTest::TearDown();
    }
    // A row with its buttons and texts, started.
    UIUpgradeItem* MakeRow(Stats::Type type, engine::Transform* parent = nullptr) {
        // The references a scene would fill in are set by hand. Each has a child object of its
        // own, so hiding one button or text cannot hide another. Without a parent the row stands
        // at the root.
        auto* row = engine::GameObject::Create("Row", parent);
        auto child = [&](const char* name) { return engine::GameObject::Create(name, row->transform()); };
        auto* item = row->AddComponent<UIUpgradeItem>();
        item->statsType = type;
        item->btnAction = child("BtnAction")->AddComponent<engine::ui::Button>();
        item->btnWatchVideo = child("BtnWatchVideo")->AddComponent<engine::ui::Button>();
        item->txtPrice = child("TxtPrice")->AddComponent<engine::ui::Text>();
        item->txtLevel = child("TxtLevel")->AddComponent<engine::ui::Text>();
        item->Outline = child("Outline");
        item->hand = child("Hand");
        return item;
    }
    static bool Shown(engine::Component* c) { return c->gameObject()->activeSelf(); }
};

TEST_F(UIUpgradeTest, PriceLabelAndButtonFollowTheLevelAndTheGold) {
    struct Case {
        int level;
        int gold;
        const char* label;
        int price;
        bool goldButton;
    };
    // The label is the level plus one, and in these rows the price is 50 for each displayed level:
    // level 3 shows LV4 and costs 50 x 4 = 200. Gold equal to the price shows the gold button; one
    // less, as with 49 or 199, hides it with its price and offers the video.
    const Case cases[] = {
        {0, 50, "LV1", 50, true},    {0, 49, "LV1", 50, false},     {3, 200, "LV4", 200, true},
        {3, 199, "LV4", 200, false}, {9, 10000, "LV10", 500, true},
    };
    UIUpgradeItem* row = MakeRow(Stats::Type::HP);
    // One frame lets the new row start before Init is called on it by hand.
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        IGame::Stats.hp = c.level;
        manager->SetGold(c.gold);
        // Level and gold are both in place before Init, which brings the texts, the price and the
        // buttons up to date with them.
        row->Init();
        EXPECT_EQ(row->txtLevel->text(), c.label);
        EXPECT_EQ(row->currentPrice, c.price);
        EXPECT_EQ(row->txtPrice->text(), std::to_string(c.price));
        EXPECT_EQ(Shown(row->btnAction.get()), c.goldButton);
        EXPECT_EQ(Shown(row->txtPrice.get()), c.goldButton);
        EXPECT_EQ(Shown(row->btnWatchVideo.get()), !c.goldButton);
        // The hint shows on a stat never upgraded only.
        EXPECT_EQ(row->Outline->activeSelf(), c.level == 0);
    }
}

TEST_F(UIUpgradeTest, RowsOfferedByDisplayedLevel) {
    auto* panelObject = engine::GameObject::Create("UIUpgrade");
    // The panel stays switched off while its rows are made and listed, so when it becomes active
    // it already has all five.
    panelObject->SetActive(false);
    auto* panel = panelObject->AddComponent<UIUpgrade>();
    std::vector<UIUpgradeItem*> rows;
    for (int i = 0; i < 5; ++i) {
        rows.push_back(MakeRow(static_cast<Stats::Type>(i), panelObject->transform()));
        panel->items.push_back(rows.back());
    }
    panelObject->SetActive(true);
    Step();
    // Gives the indexes of the visible rows in rising order. Row i was made with stat type i, so
    // an index also names the stat.
    auto shown = [&] {
        std::vector<int> out;
        for (int i = 0; i < 5; ++i)
            if (Shown(rows[static_cast<size_t>(i)])) out.push_back(i);
        return out;
    };
    panel->ShowRowsFor(2);
    EXPECT_TRUE(shown().empty());
    // Levels 3 to 6: two rows of 0-3 a visit, every row once in two visits, never row 4.
    for (int round = 0; round < 3; ++round) {
        // Collects what two visits offer. Each visit shows exactly two rows, so the set can reach
        // four only if the second pair repeats nothing, as with {0, 2} and then {1, 3}. Which rows
        // come first is left open. Three rounds show that the sharing out starts afresh after
        // every second visit.
        std::set<int> seen;
        for (int level : {4, 6}) {
            panel->ShowRowsFor(level);
            std::vector<int> now = shown();
            ASSERT_EQ(now.size(), 2u);
            seen.insert(now.begin(), now.end());
        }
        EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3})) << "round " << round;
    }
    panel->ShowRowsFor(7);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3, 4}));
    for (UIUpgradeItem* row : rows)
        EXPECT_FALSE(row->hand->activeSelf());
}

// On the master scene's own rows.
class UIUpgradeSceneTest : public coretest::OfficeMatchTestBase {};

TEST_F(UIUpgradeSceneTest, AGoldUpgradeSpendsThePriceSavesTheLevelAndRefreshesEveryRow) {
    // Everything is stored before the office opens, so the match loads it as a saved game. The
    // displayed level of 7 brings out all five rows, hp 3 makes the next step cost 200, and 250
    // gold leaves 50 after it.
    engine::PlayerPrefs::SetString("DataLevel", R"({"level":1,"levelType":2,"levelCountToBonus":5,)"
                                                R"("bonusStepInterstitialIndex":0,"bonusLevelIndex":0,)"
                                                R"("displayLevel":7,"isKeyCollected":false})");
    engine::PlayerPrefs::SetString("Stats", R"({"speed":0,"atkSpeed":0,"damage":0,"hp":3,"armor":0})");
    engine::PlayerPrefs::SetInt("GOLD", 250);
    OpenOffice();
    UIUpgrade* panel = gm->UiController()->UIUpgrade.get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsShow());
    ASSERT_EQ(panel->items.size(), 5u);
    UIUpgradeItem* hp = panel->items[2].get();
    UIUpgradeItem* speed = panel->items[0].get();
    ASSERT_EQ(hp->statsType, Stats::Type::HP);
    for (auto& row : panel->items)
        EXPECT_TRUE(row->gameObject()->activeSelf());
    EXPECT_EQ(hp->txtLevel->text(), "LV4");
    EXPECT_EQ(hp->txtPrice->text(), "200");
    ASSERT_TRUE(hp->btnAction->gameObject()->activeSelf());
    // Fired through the button's own event, so the link from button to upgrade is tested too.
    // Further down the upgrade is called directly, because by then this button is hidden.
    hp->btnAction->onClick.Invoke();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GOLD", 0), 50);
    EXPECT_EQ(IGame::Stats.hp, 4);
    // The level is looked for in the stored text as well as in memory, since a level kept only in
    // memory would be lost with the next start.
    EXPECT_NE(engine::PlayerPrefs::GetString("Stats", "").find("\"hp\":4"), std::string::npos);
    EXPECT_EQ(hp->txtLevel->text(), "LV5");
    // 50 left: the speed row's 50 still buys; HP's 250 does not.
    EXPECT_FALSE(hp->btnAction->gameObject()->activeSelf());
    EXPECT_TRUE(hp->btnWatchVideo->gameObject()->activeSelf());
    EXPECT_TRUE(speed->btnAction->gameObject()->activeSelf());
    // Without the gold the button does nothing.
    hp->UpgradeByGold();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GOLD", 0), 50);
    EXPECT_EQ(IGame::Stats.hp, 4);
}

}  // namespace
