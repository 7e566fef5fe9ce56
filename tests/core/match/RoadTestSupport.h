#pragma once
// The master scene of the match tests, built in code on a stepped clock with a fresh store:
// the player data, the hub, the screens a match opens and the game manager, over a build
// list of small test levels (2 bonus, 3 tutorial, 4..6 normal).
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "core/data/PlayerDataManager.h"
#include "core/helpers/CrashSink.h"
#include "core/hub/EventBroker.h"
#include "core/match/CharactersContainer.h"
#include "core/match/GameManager.h"
#include "core/match/LevelManager.h"
#include "engine/base/Random.h"
#include "engine/device/Registry.h"
#include "engine/device/TestAdNetwork.h"
#include "engine/device/TestAnalytics.h"
#include "engine/device/TestRemoteConfig.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "interface/UiController.h"
#include "services/GameService.h"
#include "tests/support/RandomSources.h"
#include "tests/support/WorldTest.h"

namespace roadtest {

using QueueSource = testsupport::QueueSource;

// Counts the frames in which a character acted (its OnDoRole reports).
inline std::shared_ptr<int> CountActs(Character* character) {
    auto count = std::make_shared<int>(0);
    character->OnDoRole.AddListener(character, [count] { ++*count; });
    return count;
}

class RoadTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Content::SetRoot(ContentDir());
        OpenStore();
        engine::SceneManager::SetBuildList({"Scenes/None", "Scenes/None", "Scenes/Bonus", "Scenes/Tutorial",
                                            "Scenes/Normal1", "Scenes/Normal2", "Scenes/Normal3"});
        CrashSink::Set([this](std::string_view m) { crashLines.emplace_back(m); }, nullptr);
        AtTearDown([] { CrashSink::Reset(); });
        analytics = Install<engine::device::IAnalytics>(std::make_unique<engine::device::TestAnalytics>());
        Install<engine::device::IRemoteConfig>(std::make_unique<engine::device::TestRemoteConfig>());
        Install<engine::device::IAdNetwork>(std::make_unique<engine::device::TestAdNetwork>());
    }
    // The test levels and data beside this file.
    static std::string ContentDir() { return std::string(BOTCHASE_TESTS_DIR) + "/core/match/content"; }
    // The master scene; the game manager loads the current level on the next frame.
    void MakeMaster() {
        engine::GameObject::Create("GameService")->AddComponent<GameService>();
        Step();
        analytics->FinishCheck(true);
        Step();
        data = engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
        engine::GameObject::Create("EventBroker")->AddComponent<EventBroker>();
        auto* uiObject = engine::GameObject::CreateWith<engine::ui::RectTransform>("UiController");
        ui = uiObject->AddComponent<UiController>();
        auto* win = engine::GameObject::CreateWith<engine::ui::RectTransform>("UiWin", uiObject->transform());
        ui->UiWin = win->AddComponent<::UiWin>();
        win->SetActive(false);
        auto* lose =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("UiLose", uiObject->transform());
        ui->UiLose = lose->AddComponent<::UiLose>();
        lose->SetActive(false);
        auto* pause =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("PauseButton", uiObject->transform());
        ui->PauseButton = pause->AddComponent<engine::ui::Button>();
        ui->Loading =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("Loading", uiObject->transform());
        ui->CanvasController =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("Controls", uiObject->transform());
        auto* gmObject = engine::GameObject::Create("GameManager");
        gmObject->SetActive(false);
        gm = gmObject->AddComponent<GameManager>();
        gm->uiController = ui;
        gm->bonusStartIndex = 2;
        gm->tutorialStartIndex = 3;
        gm->levelStartIndex = 4;
        gm->loopLevelMin = 1;
        gmObject->SetActive(true);
    }
    // Steps until the game manager has a level manager in LOBBY (at most 2 s).
    bool WaitForLobby() {
        for (int i = 0; i < 120; ++i) {
            Step();
            if (gm->CurrentLevelManager() && State() == GameState::LOBBY && !gm->IsLevelLoading) return true;
        }
        return false;
    }
    GameState State() const { return gm->GameStateController->CurrentGameState; }
    LevelManager* Level() const { return gm->CurrentLevelManager(); }
    // The record as the next start reads it.
    DataLevel Stored() const {
        DataLevel record;
        engine::FromJsonText(engine::PlayerPrefs::GetString("DataLevel", ""), record);
        return record;
    }

    PlayerDataManager* data = nullptr;
    UiController* ui = nullptr;
    GameManager* gm = nullptr;
    std::vector<std::string> crashLines;
    engine::device::TestAnalytics* analytics = nullptr;
    // The analytics events sent so far with this name.
    int Events(const std::string& name) const {
        int n = 0;
        for (const std::string& e : analytics->EventNames())
            n += e == name ? 1 : 0;
        return n;
    }
};

// The master scene with the first level in LOBBY.
class LobbyTest : public RoadTest {
  protected:
    void SetUp() override {
        RoadTest::SetUp();
        MakeMaster();
        ASSERT_TRUE(WaitForLobby());
    }
    // A pooled bot of the role in the level's list.
    Character* AddBot(Role role) {
        Character* bot = gm->CharacterPool()->GetCharacter(role, false);
        Level()->characters.push_back(bot);
        return bot;
    }
};

}  // namespace roadtest
