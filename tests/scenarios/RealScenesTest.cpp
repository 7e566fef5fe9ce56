// The game's own start-up and master scenes and level order on a stepped clock with a fresh
// data folder: consent, start-up, master scene, the first tutorial level in LOBBY, Play,
// the role display, the countdown, play, a win, the win screen, and the next level in LOBBY.
#include <gtest/gtest.h>

#include "core/ui/PopupGDPR.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "tests/core/match/RoadTestSupport.h"

namespace {

class RealScenesTest : public roadtest::RoadTest {
  protected:
    void SetUp() override {
        RoadTest::SetUp();
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        engine::SceneManager::LoadBuildList();
    }
    // Steps until the game manager has its level in LOBBY (at most 20 s).
    bool WaitForRealLobby() {
        for (int i = 0; i < 1200; ++i) {
            Step();
            gm = GameManager::Instance();
            if (gm && gm->CurrentLevelManager() && State() == GameState::LOBBY && !gm->IsLevelLoading)
                return true;
        }
        return false;
    }
    template <class T>
    static T* Find(const std::string& name) {
        for (T* t : engine::FindObjectsOfType<T>(true))
            if (t->name() == name) return t;
        return nullptr;
    }
};

TEST_F(RealScenesTest, FreshStartThroughAWonTutorialToTheNextLevel) {
    ASSERT_EQ(engine::SceneManager::sceneCountInBuildSettings(), 14);
    engine::SceneManager::LoadScene(0);
    Step(2);
    PopupGDPR* popup = engine::FindObjectOfType<PopupGDPR>(true);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsShow());
    auto* agree = Find<engine::ui::Button>("BtnAgree");
    ASSERT_NE(agree, nullptr);
    agree->Press();

    ASSERT_TRUE(WaitForRealLobby());
    EXPECT_EQ(Level()->gameObject()->scene()->name(), "Tutorial1");
    EXPECT_EQ(gm->DataLevel.levelType, LevelType::Tutorial);
    EXPECT_EQ(gm->levelStartIndex, 5);
    // The main lobby opens once the camera has flown to the level's overview point (1 s).
    StepSeconds(1.05);

    auto* play = Find<engine::ui::Button>("BtnPlay");
    ASSERT_NE(play, nullptr);
    play->Press();
    EXPECT_EQ(State(), GameState::SHOW_ROLE);
    StepSeconds(2.1);
    EXPECT_EQ(State(), GameState::PRE_START_GAME);
    StepSeconds(2.1);
    ASSERT_EQ(State(), GameState::IN_GAME);

    Level()->EndGame(LevelResult::Win);
    EXPECT_EQ(State(), GameState::END_GAME);
    EXPECT_EQ(Stored().level, 2);
    EXPECT_EQ(Stored().levelType, LevelType::Tutorial);
    EXPECT_EQ(Stored().displayLevel, 2);
    StepSeconds(0.55);
    ASSERT_NE(gm->UiController(), nullptr);
    EXPECT_TRUE(gm->UiController()->UiWin->IsShow());

    gm->LoadLevel();
    ASSERT_TRUE(WaitForRealLobby());
    EXPECT_EQ(Level()->gameObject()->scene()->name(), "Tutorial2");
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
}

}  // namespace
