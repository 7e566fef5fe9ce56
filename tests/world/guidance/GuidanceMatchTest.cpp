// The navigation aids in a real match of the master scene: the characters' radar dots by
// side, the item markers' arrow and light, the radar panel with its camera, combat marks and
// big-radar tap, and the compass on the HUD.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/CameraController.h"
#include "characters/PlayerController.h"
#include "core/hub/EventBroker.h"
#include "core/hub/SimplePool.h"
#include "core/rules/RulesDoom.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/weapons/match/WeaponMatchSupport.h"
#include "world/CombatMark.h"
#include "world/Compass.h"
#include "world/MinimapIconManager.h"
#include "world/MinimapItem.h"
#include "world/Observe.h"
#include "world/RadarController.h"

namespace {

// Runs an Office1 match frame by frame and reads the navigation aids back from the components in
// the scene. Start records the progress, opens the level and begins play with a pistol. The tests
// then move characters, swap rules, emit events or inject touches, step the match so that the
// updates run, and compare colours, active flags and positions. A fatal assertion leaves only the
// function it stands in, so the tests look at HasFatalFailure after Start before they touch the
// level or the player.
class GuidanceMatchTest : public weaponmatch::WeaponMatchTest {
  protected:
    // The scene stays Office1 whatever displayLevel is, so a test can switch what depends on the
    // displayed level without changing the map.
    void Start(int displayLevel) {
        Record(1, displayLevel);
        OpenLevel("Office1");
        // A fatal failure inside OpenLevel returns only to here; without this check StartAlone
        // would run on a level that did not open.
        if (HasFatalFailure()) return;
        StartAlone(Role::Pistol);
    }
    static MinimapIconManager* Icon(Character* c) {
        return c->gameObject()->GetComponentInChildren<MinimapIconManager>(true);
    }
    // Dereferences the icon and its sprite unchecked, so a test asserts that both exist before it
    // asks for a colour.
    static engine::Color Colour(Character* c) { return Icon(c)->sprite->color; }
    // Presses and releases in separate frames, with the same finger id, so the two arrive as one
    // tap. The target's x and y serve directly as touch coordinates, which fits UI whose positions
    // are in screen pixels.
    void Tap(engine::Component* target) {
        const engine::Vec3 at = target->transform()->position();
        engine::Input::InjectTouchDown(3, {at.x, at.y});
        Step();
        engine::Input::InjectTouchUp(3, {at.x, at.y});
        Step();
    }
};

TEST_F(GuidanceMatchTest, RadarDotsAreColouredBySideUnderTheLevelsRules) {
    Start(3);
    if (HasFatalFailure()) return;
    auto* doom = Level()->gameObject()->AddComponent<RulesDoom>();
    // The rules are swapped before the bots spawn, so both get their roles under them. The player
    // already had its role from Start, which is why it is set again below.
    Level()->rulesController = doom;
    Character* ally = SpawnBot(Role::Human, {2, 0, 0});
    Character* enemy = SpawnBot(Role::NextBot, {-2, 0, 0});
    ASSERT_TRUE(ally && enemy);
    player->SetRole(Role::Pistol);
    Step();
    for (Character* c : {player, ally, enemy}) {
        ASSERT_NE(Icon(c), nullptr) << "every character template carries its radar dot";
        ASSERT_NE(Icon(c)->sprite.get(), nullptr);
        EXPECT_EQ(Icon(c)->gameObject()->layer(), engine::Layers::NameToLayer("Minimap"));
        EXPECT_EQ(Icon(c)->transform()->localScale(), engine::Vec3(MinimapIconManager::IconScale));
    }
    EXPECT_EQ(Colour(player), (engine::Color{1, 0.92f, 0.016f, 1}));
    EXPECT_EQ(Colour(ally), engine::Color::Green());
    EXPECT_EQ(Colour(enemy), engine::Color::Red());

    // Hiding the enemies clears the red dots only; showing them paints the live enemies red.
    EventBroker::Instance()->EmitHideEnemy();
    // Read without a Step, so the repaint has to happen within the Emit call. A hidden dot is one
    // with alpha 0; its object need not be inactive.
    EXPECT_EQ(Colour(enemy).a, 0);
    EXPECT_EQ(Colour(ally), engine::Color::Green());
    EventBroker::Instance()->EmitShowEnemy();
    EXPECT_EQ(Colour(enemy), engine::Color::Red());
    // A green part of 0.92 tells the player's yellow from both side colours, whose green part is 1
    // or 0, so showing the enemies has not repainted the player.
    EXPECT_EQ(Colour(player).g, 0.92f);

    enemy->Die(nullptr);
    Step();
    EXPECT_EQ(Colour(enemy).a, 0) << "the dead fade out";
    // The earlier show event proved only that living enemies turn red; this one must skip a dead
    // one.
    EventBroker::Instance()->EmitShowEnemy();
    EXPECT_EQ(Colour(enemy).a, 0) << "and stay out";

    // The main camera never draws the dots; the radar's camera draws nothing else but walls.
    auto* radar = engine::FindObjectOfType<RadarController>(true);
    ASSERT_NE(radar, nullptr);
    ASSERT_NE(radar->RadarCamera.get(), nullptr);
    const int minimap = engine::Layers::NameToLayer("Minimap");
    EXPECT_TRUE(radar->RadarCamera->SeesLayer(minimap));
    EXPECT_FALSE(radar->RadarCamera->SeesLayer(SkinChanger::enemyLayer));
    EXPECT_FALSE(gm->MainCamera()->camera->SeesLayer(minimap));
}

TEST_F(GuidanceMatchTest, AnItemMarkerShowsItsArrowFarAwayOnEarlyLevelsAndItsLightOtherwise) {
    struct Case {
        const char* name;
        int displayLevel;
        float distance;
        bool bigRadar;
        bool arrow;
    };
    // The other cases each change one condition of the first, the only one with an arrow. Exactly
    // 16 m counts as near, so the arrow needs a distance strictly above 16.
    const Case cases[] = {
        {"20 m at level 3", 3, 20, false, true},
        {"exactly 16 m", 3, 16, false, false},
        {"10 m", 3, 10, false, false},
        {"20 m at level 4", 4, 20, false, false},
        {"20 m with the big radar open", 3, 20, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the match by hand for each case, so an opened big radar or an earlier displayed
        // level cannot carry over. The first pass discards the set-up gtest has just made, and
        // gtest tears down the last one.
        TearDown();
        SetUp();
        Start(c.displayLevel);
        if (HasFatalFailure()) return;
        auto items = engine::FindObjectsOfType<MinimapItem>(false);
        ASSERT_FALSE(items.empty()) << "quest objects and elevators carry markers";
        MinimapItem* item = items.front();
        ASSERT_TRUE(item->arrow && item->lightObj);
        for (MinimapItem* other : items)
            if (other != item) other->gameObject()->SetActive(false);
        if (c.bigRadar) EventBroker::Instance()->EmitOpenBigRadar();
        const engine::Vec3 p = player->transform()->position();
        // (0.6, 0.8) has length 1, so the ground distance is c.distance. The 3 m of height must
        // not count: at 16 m it would give sqrt(256 + 9), about 16.3, and wrongly bring out the
        // arrow.
        item->transform()->setPosition(p + engine::Vec3(0.6f * c.distance, 3, 0.8f * c.distance));
        Step();
        EXPECT_EQ(item->arrow->activeSelf(), c.arrow);
        EXPECT_EQ(item->lightObj->activeSelf(), !c.arrow);
        if (!c.arrow) continue;
        const engine::Vec3 from = player->transform()->position();
        engine::Vec3 v = item->arrow->transform()->position() - from;
        // The bob swings the radius between 15.3 and 16.7 m. It depends on the clock, so no Step
        // may come between the marker's update and this line.
        const float reach = 16 + 0.7f * std::sin(8 * engine::Time::time());
        EXPECT_NEAR(std::hypot(v.x, v.z), reach, 0.01f) << "bobbing round a 16 m circle";
        EXPECT_NEAR(v.x / reach, 0.6f, 0.01f) << "towards the item";
        EXPECT_NEAR(v.z / reach, 0.8f, 0.01f);
    }
}

TEST_F(GuidanceMatchTest, TheRadarPanelDrawsWithItsCameraMarksDeathsAndOpensTheBigRadarOnATap) {
    Start(3);
    if (HasFatalFailure()) return;
    ASSERT_NE(PlayerController::Instance.get(), nullptr);
    engine::GameObject* panel = PlayerController::Instance->Radar.get();
    ASSERT_NE(panel, nullptr);
    auto* radar = panel->GetComponent<RadarController>();
    ASSERT_NE(radar, nullptr) << "the control canvas's radar panel runs the radar";
    ASSERT_TRUE(panel->activeInHierarchy()) << "shown from displayed level 2 on";
    EXPECT_TRUE(radar->RadarCamera->gameObject()->activeInHierarchy());
    EXPECT_NE(radar->RadarCamera->targetTexture(), nullptr) << "it draws into the panel's texture";

    // The player arrow turns against the main camera's yaw.
    const float yaw = engine::math::EulerAngles(gm->MainCamera()->transform()->rotation()).y;
    const float z = engine::math::EulerAngles(radar->rectPlayerTransform->localRotation()).z;
    // The two angles must cancel up to whole turns: a yaw of 350 with a z of 10 sums to 360, which
    // remainder brings to 0.
    EXPECT_NEAR(std::remainder(z + yaw, 360.f), 0, 0.05f);

    // A death leaves a pooled mark where the victim fell; it goes back after a few seconds and
    // the next death reuses it.
    Character* victim = SpawnBot(Role::Human, {3, 0, 0});
    ASSERT_NE(victim, nullptr);
    Step();
    const engine::Vec3 at = victim->transform()->position();
    victim->Die(nullptr);
    Step();
    auto marks = engine::FindObjectsOfType<CombatMark>(false);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_NEAR(glm::distance(marks[0]->transform()->position(), at), 0, 1e-3f);
    // Keeps the object itself, because the search for active marks no longer finds it once the
    // pool has switched it off.
    engine::GameObject* mark = marks[0]->gameObject();
    StepSeconds(marks[0]->lifetime + 0.1);
    EXPECT_FALSE(mark->activeSelf()) << "back in the pool";
    Character* second = SpawnBot(Role::Human, {-3, 0, 0});
    Step();
    second->Die(nullptr);
    Step();
    EXPECT_TRUE(mark->activeSelf()) << "reused";
    // Still one active mark, and it is the object from the first death, so the second death did
    // not add another.
    EXPECT_EQ(engine::FindObjectsOfType<CombatMark>(false).size(), 1u);

    // A tap on the panel opens the level's big radar, the next one closes it.
    int opened = 0, closed = 0;
    // The radar is the key under which both listeners are removed below. They capture local
    // counters by reference, so they must be gone before the test returns.
    EventBroker::Instance()->OnOpenBigRadar.AddListener(radar, [&] { ++opened; });
    EventBroker::Instance()->OnCloseBigRadar.AddListener(radar, [&] { ++closed; });
    ASSERT_NE(Level()->radarCamera.get(), nullptr);
    Tap(radar);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(Level()->radarCamera->activeSelf());
    Tap(radar);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Level()->radarCamera->activeSelf());
    EventBroker::Instance()->OnOpenBigRadar.RemoveListeners(radar);
    EventBroker::Instance()->OnCloseBigRadar.RemoveListeners(radar);

    // Hiding the panel hides its camera.
    panel->SetActive(false);
    // activeSelf reads the camera's own switch, so being under an inactive parent would not be
    // enough.
    EXPECT_FALSE(radar->RadarCamera->gameObject()->activeSelf());
}

TEST_F(GuidanceMatchTest, TheCompassPlacesTheSouthMarkAndItsMarkersAndOnlyOneCompassLives) {
    Start(3);
    if (HasFatalFailure()) return;
    Compass* compass = Compass::Instance.get();
    ASSERT_NE(compass, nullptr) << "the HUD holds the compass";
    ASSERT_EQ(compass->boundaries.size(), 2u);
    ASSERT_NE(compass->SouthMark.get(), nullptr);
    EXPECT_EQ(compass->target.get(), gm->MainCamera()->transform()) << "the main camera, taken on start";
    engine::GameObject* view = engine::GameObject::Create("View");
    // An empty object replaces the main camera as the compass's target, so the heading is exactly
    // what the test sets and the player's controls cannot turn it.
    compass->target = view->transform();
    // Turns a strip position into a world point: 0 is the first boundary, 1 the second, 0.25 a
    // quarter of the way between them.
    auto strip = [&](float t) {
        const engine::Vec3 b0 = compass->boundaries[0]->position();
        return b0 + t * (compass->boundaries[1]->position() - b0);
    };
    // The strip spans a full turn, with the view's heading at 0.5. South is yaw 180, so t is 0.5 +
    // (yaw - 180) / 360: a yaw of 90 gives 0.25 and 270 gives 0.75.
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
    // Character and target are filled in before RegisterObserve, so the compass never gets a
    // half-filled marker.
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
    // Facing -z again, to match the {0, -1} passed to StripPosition below; the heading loop left
    // the view at 270.
    view->transform()->setRotation(engine::math::Euler(0, 180, 0));
    Place(ally, ally->transform()->position(), 90);
    Step();
    EXPECT_EQ(allyMark->Image()->color, engine::Color::Green());
    EXPECT_EQ(enemyMark->Image()->color, engine::Color::Red());
    // The bot may have turned a little on its own since it was placed: read where it faces.
    const engine::Vec3 f = ally->transform()->forward();
    const float t = Compass::StripPosition({0, -1}, {f.x, f.z});
    // The 0.03 allows for about 11 degrees of the bot's own turning. The marker itself is held to
    // the tighter 0.01 against the facing just read.
    EXPECT_NEAR(t, 0.75f, 0.03f) << "facing +x seen while facing -z: a quarter turn counter-clockwise";
    EXPECT_NEAR(glm::distance(allyMark->transform()->position(), strip(t)), 0, 0.01f);
    enemy->Die(nullptr);
    Step();
    EXPECT_FALSE(enemyMark->gameObject()->activeSelf());
    EXPECT_TRUE(allyMark->gameObject()->activeSelf());

    // A second compass removes itself; one made after the first is gone takes over.
    auto* second = engine::GameObject::Create("Second")->AddComponent<Compass>();
    // The Ref reads as null once the component is destroyed, whereas the raw pointer would dangle
    // and could not be tested.
    engine::Ref<Compass> secondRef = second;
    Step();
    EXPECT_FALSE(secondRef) << "destroyed";
    EXPECT_EQ(Compass::Instance.get(), compass);
    engine::Object::Destroy(compass->gameObject());
    // Lets the destruction finish first; a compass made while the old one still lived would remove
    // itself as the second did.
    Step();
    auto* third = engine::GameObject::Create("Third")->AddComponent<Compass>();
    Step();
    EXPECT_EQ(Compass::Instance.get(), third);
}

}  // namespace
