/*
 * Checks a consent popup whose state lives in two preference keys. showGDPR becomes 1 as soon as
 * it opens, while agreeGDPR does not exist until there is an answer, then holds 1 for yes and 2
 * for no. Restart() resets the world and reopens the store, so the next popup sees the keys of the
 * one before.
 */
#include <gtest/gtest.h>

#include "core/ui/PopupGDPR.h"
#include "engine/store/PlayerPrefs.h"
#include "tests/core/ui/ScreensTestSupport.h"

namespace {

using engine::PlayerPrefs;

class PopupGDPRTest : public screenstest::ScreensTest {};

TEST_F(PopupGDPRTest, ConsentOpensOnTheFirstStartOnlyAndKeepsTheAnswer) {
    auto make = [&] {
        auto* g = MakeChild("PopupGDPR", MakeCanvas("Startup"));
        // Inactive before the component is added, so an active object later shows that the popup
        // opened itself.
        g->SetActive(false);
        return g->AddComponent<PopupGDPR>();
    };
    PopupGDPR* popup = make();
    int closed = 0;
    popup->ActionClose = [&] { ++closed; };
    EXPECT_FALSE(PlayerPrefs::HasKey("agreeGDPR"));
    EXPECT_FALSE(popup->IsChecked());
    EXPECT_TRUE(popup->IsShow());
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    // Marked shown from the moment it opened, before any answer.
    EXPECT_EQ(PlayerPrefs::GetInt("showGDPR"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("agreeGDPR"));
    popup->OnClikNoAgree();
    EXPECT_EQ(PlayerPrefs::GetInt("agreeGDPR"), 2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    // The second start goes on at once and leaves the answer alone.
    Restart();
    PopupGDPR* again = make();
    EXPECT_TRUE(again->IsChecked());
    EXPECT_FALSE(again->IsShow());
    EXPECT_FALSE(again->gameObject()->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("agreeGDPR"), 2);

    // Agreeing stores 1.
    PlayerPrefs::DeleteAll();
    PopupGDPR* third = make();
    EXPECT_FALSE(third->IsChecked());
    third->OnClickAgree();
    EXPECT_EQ(PlayerPrefs::GetInt("agreeGDPR"), 1);
    EXPECT_FALSE(third->IsShow());
}

}  // namespace
