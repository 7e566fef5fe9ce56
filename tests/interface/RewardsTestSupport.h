#pragma once
// The reward popups made from their templates over the player data (with the game's icon and
// reward assets), the advertisement layer and the one-line dialog.
#include "core/data/DataRewardEndGame.h"
#include "core/data/DataTexture.h"
#include "core/data/PlayerDataManager.h"
#include "engine/base/Errors.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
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

}  // namespace rewardstest
