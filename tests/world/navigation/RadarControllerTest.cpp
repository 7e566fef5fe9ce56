// The radar panel of the control canvas in a real match: its camera, the player arrow, the
// pooled combat marks and the big radar opened and closed by taps.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/world/navigation/NavigationMatchSupport.h"

namespace {

class RadarControllerMatchTest : public navigationmatch::NavigationMatchTest {};

TEST_F(RadarControllerMatchTest, TheRadarPanelDrawsWithItsCameraMarksDeathsAndOpensTheBigRadarOnATap) {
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
    engine::GameObject* mark = marks[0]->gameObject();
    StepSeconds(marks[0]->lifetime + 0.1);
    EXPECT_FALSE(mark->activeSelf()) << "back in the pool";
    Character* second = SpawnBot(Role::Human, {-3, 0, 0});
    Step();
    second->Die(nullptr);
    Step();
    EXPECT_TRUE(mark->activeSelf()) << "reused";
    EXPECT_EQ(engine::FindObjectsOfType<CombatMark>(false).size(), 1u);

    // A tap on the panel opens the level's big radar, the next one closes it.
    int opened = 0, closed = 0;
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
    EXPECT_FALSE(radar->RadarCamera->gameObject()->activeSelf());
}

}  // namespace
