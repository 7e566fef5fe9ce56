// The daily-gift button's face on a fixed wall clock: "Free!" and a glow while a gift is
// ready, else the countdown on a greyed button.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "interface/lobby/DailyGiftUI.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::WallClock;

class DailyGiftUITest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(engine::PlayerPrefs::Open(folder.path()));
        engine::DateTime noon;
        ASSERT_TRUE(engine::DateTime::Parse("2027-03-01T12:00:00", noon));
        WallClock::StartAt(noon);
        auto* button = engine::GameObject::Create("BtnDailyGift");
        gift = button->AddComponent<DailyGiftUI>();
        gift->btnReward = button->AddComponent<engine::ui::Button>();
        gift->timer =
            engine::GameObject::Create("Timer", button->transform())->AddComponent<engine::ui::Text>();
        gift->glow = engine::GameObject::Create("Glow", button->transform());
        Step();
    }
    void TearDown() override {
        WallClock::UseSystem();
        engine::PlayerPrefs::Close();
        WorldTest::TearDown();
    }
    void Press() { gift->btnReward->onClick.Invoke(); }
    std::string Timer() const { return gift->timer->text(); }
    bool Ready() const { return gift->btnReward->interactable() && gift->glow->activeSelf(); }

    testsupport::TempFolder folder;
    DailyGiftUI* gift = nullptr;
};

TEST_F(DailyGiftUITest, FreeWhileReadyThenTheCountdownUntilTheNextGift) {
    EXPECT_EQ(Timer(), "Free!");
    EXPECT_TRUE(Ready());
    Press();
    Step();
    EXPECT_EQ(Timer(), "5m 0s");
    EXPECT_FALSE(Ready());
    // A press on the greyed button takes no gift.
    Press();
    EXPECT_EQ(DailyGift::Instance().OpenTime, 1);

    WallClock::Jump(300);
    Step();
    EXPECT_EQ(Timer(), "Free!");
    Press();
    WallClock::Jump(600);
    Step();
    Press();
    Step();
    EXPECT_EQ(Timer(), "23h 50m");
    EXPECT_EQ(DailyGift::Instance().OpenTime, 3);
    // 12:04:59 the next day: one second to go; at 12:05:00 the next cycle's gift.
    WallClock::Jump(86400 - 600 - 1);
    Step();
    EXPECT_EQ(Timer(), "1s");
    WallClock::Jump(1);
    Step();
    EXPECT_EQ(Timer(), "Free!");
    EXPECT_TRUE(Ready());
}

}  // namespace
