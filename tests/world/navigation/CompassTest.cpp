// Where the compass strip puts a direction, seen from the camera's heading: the south mark
// sits in the middle when the camera faces south, a quarter in when it faces east. Then the
// compass on the HUD in a real match: the south mark by the camera's heading, a marker per
// observed character by side, one compass at a time.
#include <gtest/gtest.h>

#include "tests/world/navigation/NavigationMatchSupport.h"
#include "world/Compass.h"

namespace {

TEST(CompassStrip, TheSouthMarkFollowsTheCameraHeading) {
    struct Case {
        engine::Vec2 forward;  // (x, z) of the camera's forward
        float t;
    };
    const Case cases[] = {
        {{0, -1}, 0.5f},   // facing -z: south straight ahead
        {{1, 0}, 0.25f},   // facing +x
        {{-1, 0}, 0.75f},  // facing -x
        {{0, 1}, 0.0f},    // facing north: south behind, at an end
    };
    for (const Case& c : cases) {
        const float t = Compass::StripPosition(c.forward, {0, -1});
        if (c.t == 0.0f)
            EXPECT_TRUE(t == 0.0f || t == 1.0f) << t;
        else
            EXPECT_NEAR(t, c.t, 1e-5f) << c.forward.x << ", " << c.forward.y;
    }
}

class CompassMatchTest : public navigationmatch::NavigationMatchTest {};

TEST_F(CompassMatchTest, TheCompassPlacesTheSouthMarkAndItsMarkersAndOnlyOneCompassLives) {
    Start(3);
    if (HasFatalFailure()) return;
    Compass* compass = Compass::Instance.get();
    ASSERT_NE(compass, nullptr) << "the HUD holds the compass";
    ASSERT_EQ(compass->boundaries.size(), 2u);
    ASSERT_NE(compass->SouthMark.get(), nullptr);
    EXPECT_EQ(compass->target.get(), gm->MainCamera()->transform()) << "the main camera, taken on start";
    engine::GameObject* view = engine::GameObject::Create("View");
    compass->target = view->transform();
    auto strip = [&](float t) {
        const engine::Vec3 b0 = compass->boundaries[0]->position();
        return b0 + t * (compass->boundaries[1]->position() - b0);
    };
    const struct {
        float yaw;  // of the view; 180 faces -z
        float t;
    } headings[] = {{180, 0.5f}, {90, 0.25f}, {270, 0.75f}};
    for (const auto& h : headings) {
        view->transform()->setRotation(engine::math::Euler(0, h.yaw, 0));
        Step();
        EXPECT_NEAR(glm::distance(compass->SouthMark->position(), strip(h.t)), 0, 0.01f) << h.yaw;
    }

    // A marker per observed character: green on the player's side, red on the other, hidden
    // while dead; placed by where the character faces.
    Character* ally = SpawnBot(Role::Human, {2, 0, 0});
    Character* enemy = SpawnBot(Role::NextBot, {-2, 0, 0});
    ASSERT_TRUE(ally && enemy);
    auto marker = [&](Character* c) {
        auto* g = engine::GameObject::CreateWith<engine::ui::RectTransform>("Observe", compass->transform());
        g->AddComponent<engine::ui::Image>();
        auto* o = g->AddComponent<Observe>();
        o->character = c;
        o->target = c->transform();
        compass->RegisterObserve(o);
        return o;
    };
    Observe* allyMark = marker(ally);
    Observe* enemyMark = marker(enemy);
    view->transform()->setRotation(engine::math::Euler(0, 180, 0));
    Place(ally, ally->transform()->position(), 90);
    Step();
    EXPECT_EQ(allyMark->Image()->color, engine::Color::Green());
    EXPECT_EQ(enemyMark->Image()->color, engine::Color::Red());
    // The bot may have turned a little on its own since it was placed: read where it faces.
    const engine::Vec3 f = ally->transform()->forward();
    const float t = Compass::StripPosition({0, -1}, {f.x, f.z});
    EXPECT_NEAR(t, 0.75f, 0.03f) << "facing +x seen while facing -z: a quarter turn counter-clockwise";
    EXPECT_NEAR(glm::distance(allyMark->transform()->position(), strip(t)), 0, 0.01f);
    enemy->Die(nullptr);
    Step();
    EXPECT_FALSE(enemyMark->gameObject()->activeSelf());
    EXPECT_TRUE(allyMark->gameObject()->activeSelf());

    // A second compass removes itself; one made after the first is gone takes over.
    auto* second = engine::GameObject::Create("Second")->AddComponent<Compass>();
    engine::Ref<Compass> secondRef = second;
    Step();
    EXPECT_FALSE(secondRef) << "destroyed";
    EXPECT_EQ(Compass::Instance.get(), compass);
    engine::Object::Destroy(compass->gameObject());
    Step();
    auto* third = engine::GameObject::Create("Third")->AddComponent<Compass>();
    Step();
    EXPECT_EQ(Compass::Instance.get(), third);
}

}  // namespace
