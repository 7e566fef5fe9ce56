// The trackers' markers in play: a NextBot player is pointed at live, killable humans within
// forty units.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/CameraController.h"
#include "characters/Character.h"
#include "characters/Health.h"
#include "interface/match/UITracker.h"
#include "tests/interface/match/HudTestSupport.h"

namespace {

class UITrackerTest : public hudtest::HudTest {};

TEST_F(UITrackerTest,
       TrackersPointANextBotPlayerFromTheScreenEdgeAtLiveKillableHumansOutOfViewWithinFortyUnits) {
    StartAt(3);
    auto* uiTracker = engine::FindObjectOfType<UITracker>(true);
    ASSERT_NE(uiTracker, nullptr);
    gm->StartCurrentLevel();
    StepSeconds(2.1);
    ASSERT_EQ(State(), GameState::PRE_START_GAME);
    ASSERT_NE(uiTracker->trackerAction, nullptr) << "its action joins IN_GAME";
    Character* player = Level()->Player();
    ASSERT_NE(player, nullptr);
    player->SetRole(Role::NextBot);
    // Bots placed around the player: what each one's marker must do.
    struct Bot {
        const char* name;
        Role role;
        engine::Vec3 position;
        bool killable;
        bool dead;
        bool shown;
    };
    // Distances are from a player at the origin: 40 units is still within range, 41 is not. The
    // M16 row is tracked just as a Human would be. The last three rows are all near enough and
    // drop out for one reason each: the role, CanDie being false, or being dead.
    const Bot bots[] = {{"near human", Role::Human, {10, 0, 0}, true, false, true},
                        {"far human", Role::Sword, {0, 0, 41}, true, false, false},
                        {"edge human", Role::M16, {0, 0, 40}, true, false, true},
                        {"near monster", Role::NextBot, {5, 0, 0}, true, false, false},
                        {"protected human", Role::Bat, {5, 0, 0}, false, false, false},
                        {"dead human", Role::Human, {3, 0, 0}, true, true, false}};
    std::vector<Character*> made;
    for (const Bot& b : bots) {
        auto* c = engine::GameObject::Create(b.name)->AddComponent<Character>();
        c->SetRole(b.role);
        c->transform()->setPosition(b.position);
        // Added before play begins and at the end of the level's list, which the index arithmetic
        // below relies on.
        Level()->characters.emplace_back(c);
        made.push_back(c);
    }
    StepSeconds(2.1);
    ASSERT_EQ(State(), GameState::IN_GAME);
    // At the origin once play has begun (the countdown's standing move may have nudged it).
    player->transform()->setPosition({0, 0, 0});
    for (size_t i = 0; i < made.size(); ++i) {
        if (!bots[i].killable) made[i]->CanDie = false;
        if (bots[i].dead) made[i]->Die(nullptr);
    }
    auto& action = *uiTracker->trackerAction;
    Step();  // the camera follows the player
    // The near human stands behind the camera: its marker must sit at the screen's edge.
    engine::Camera* camera = gm->MainCamera()->camera.get();
    ASSERT_NE(camera, nullptr);
    engine::Vec3 back = -camera->transform()->forward();
    // Dropping the height before normalising keeps the offset level and a full 4 units long,
    // however far the camera is tilted. The result replaces the near human's position from the
    // table.
    back.y = 0;
    made[0]->transform()->setPosition(camera->transform()->position() + engine::math::Normalized(back) * 4.f);
    Step();
    ASSERT_EQ(action.activeTrackerCount, static_cast<int>(Level()->characters.size()));
    ASSERT_EQ(action.trackers.size(), Level()->characters.size());
    // Markers keep the order of the level's characters, and the bots are the last of those: with
    // one character there before and six added, first is 1.
    size_t first = Level()->characters.size() - made.size();
    for (size_t i = 0; i < made.size(); ++i) {
        Tracker* marker = action.trackers[first + i].get();
        EXPECT_EQ(marker->TrackingTarget(), made[i]->gameObject()) << bots[i].name;
        EXPECT_EQ(marker->targetName, bots[i].name);
        EXPECT_EQ(marker->CenterObject(), player->gameObject());
        // The table says who may be tracked, and the marker's own view test says whether a marker
        // is needed. A row marked as shown is still hidden while its bot is in view, so the test
        // need not know how the camera frames the scene.
        const bool outOfView =
            marker->IsOutOfView(marker->GetViewportPosition(made[i]->transform()->position()));
        EXPECT_EQ(marker->gameObject()->activeSelf(), bots[i].shown && outOfView) << bots[i].name;
        if (!marker->gameObject()->activeSelf()) continue;
        // Shown markers sit just inside one of the display's edges.
        const engine::Vec2 at = marker->rectTransform->anchoredPosition();
        const engine::Vec2 size = marker->displayRectTransform->size();
        const engine::Vec2 offset = marker->PositionOffset();
        EXPECT_GT(offset.x, 0.f);
        // Being within half a unit of one edge is enough. With a width of 1000 and an offset of
        // 50, an x near 50 or 950 passes whatever y is.
        const bool onEdge = std::abs(at.x - offset.x) < 0.5f || std::abs(at.x - (size.x - offset.x)) < 0.5f ||
                            std::abs(at.y - offset.y) < 0.5f || std::abs(at.y - (size.y - offset.y)) < 0.5f;
        EXPECT_TRUE(onEdge) << bots[i].name << " at " << at.x << ", " << at.y;
    }
    // The loop skips hidden markers, so this makes sure that at least one was shown and had its
    // place checked.
    EXPECT_TRUE(action.trackers[first]->gameObject()->activeSelf())
        << "the human behind the camera is tracked";
    for (size_t i = 0; i < Level()->characters.size(); ++i) {
        if (Level()->characters[i].get() == player) {
            EXPECT_FALSE(action.trackers[i]->gameObject()->activeSelf()) << "the player's own is left alone";
        }
    }

    // A human player sees none.
    player->SetRole(Role::Human);
    // One frame is enough, because the player's role is looked at again during play.
    Step();
    for (auto& marker : action.trackers)
        EXPECT_FALSE(marker->gameObject()->activeSelf());
    player->SetRole(Role::NextBot);
    Step();
    EXPECT_TRUE(action.trackers[first]->gameObject()->activeSelf());
    // No step follows: the markers have to be hidden by the time EndGame returns.
    Level()->EndGame(LevelResult::Lose);
    for (auto& marker : action.trackers)
        EXPECT_FALSE(marker->gameObject()->activeSelf()) << "leaving play hides them";
}

}  // namespace
