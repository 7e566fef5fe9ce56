#pragma once
// The reward popups made from their templates over the player data (with the game's icon and
// reward assets), the advertisement layer and the one-line dialog.
#include "core/data/DataRewardEndGame.h"
#include "core/data/DataTexture.h"
#include "core/data/PlayerDataManager.h"
#include "engine/base/Errors.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "interface/endgame/PopupRewardEndGame.h"
#include "tests/services/AdsTestSupport.h"

namespace rewardstest {

class RewardsTest : public servicestest::AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        StartServices();
        engine::GameObject* dataObject = engine::GameObject::Create("PlayerDataManager");
        dataObject->SetActive(false);
        data = dataObject->AddComponent<PlayerDataManager>();
        data->DataTexture = engine::Assets::Load<::DataTexture>("Data/DataTexture");
        data->DataRewardEndGame = engine::Assets::Load<::DataRewardEndGame>("Data/DataRewardEndGame");
        dataObject->SetActive(true);
        canvas = engine::GameObject::CreateWith<engine::ui::RectTransform>("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
    }
    // A screen from its template under the test canvas, closed; its Start has run.
    template <class T>
    T* Make(const std::string& path) {
        engine::Errors::Reset();
        auto* source = engine::Resources::Load<engine::GameObject>(path);
        EXPECT_NE(source, nullptr) << path;
        if (!source) return nullptr;
        engine::GameObject* copy = engine::Instantiate(source, canvas->transform());
        copy->SetActive(false);
        EXPECT_EQ(engine::Errors::Count(), 0) << path << " loads with content errors";
        T* screen = copy->GetComponent<T>();
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // A video is ready; the next request shows it.
    void VideoReady() { ads->SetReady(AdUnit::Rewarded, true); }
    // The ad on the card is watched to its end (it pays).
    void WatchVideo() { ads->FinishShow(true); }
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const engine::GameObject* g) { return g && g->activeInHierarchy(); }

    PlayerDataManager* data = nullptr;
    engine::GameObject* canvas = nullptr;
};

// A coin reward of `gold`, and a hat reward that pays `gold` when the hat is owned already.
inline RewardEndGame Coin(int gold) {
    RewardEndGame r;
    r.Type = TypeEquipment::COIN;
    r.NumberCoinReplace = gold;
    return r;
}
inline RewardEndGame Hat(int id, int gold) {
    RewardEndGame r;
    r.Type = TypeEquipment::HAT;
    r.Id = id;
    r.NumberCoinReplace = gold;
    return r;
}

// The reward popup from its template, over 1000 gold, the fifth record of the track and two
// wins counted toward it.
class RewardPopupTest : public RewardsTest {
  protected:
    void SetUp() override {
        RewardsTest::SetUp();
        popup = Make<PopupRewardEndGame>("Popup/PopupRewardEndGame");
        ASSERT_NE(popup, nullptr);
        engine::PlayerPrefs::SetInt("GOLD", 1000);
        engine::PlayerPrefs::SetInt("CurrentRewardEndGame", 4);
        engine::PlayerPrefs::SetInt("ProcessReceiveEndGame", 2);
    }
    void Open(const RewardEndGame& reward, TypeDialogReward type) {
        popup->Show(true, true);
        popup->Init(reward, type);
        Step();  // the buttons are bound when the popup first runs
    }
    int Gold() const { return engine::PlayerPrefs::GetInt("GOLD", 0); }
    int Index() const { return engine::PlayerPrefs::GetInt("CurrentRewardEndGame", 0); }
    PopupRewardEndGame* popup = nullptr;
};

}  // namespace rewardstest
