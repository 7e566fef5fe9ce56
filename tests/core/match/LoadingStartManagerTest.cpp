// Start-up: the consent popup on the first start, then the advertisement layer, the master
// scene's load and the loading bar (to 0.9 over timeLoading with an out-cubic ease, then full
// and faded out once the load is done); later starts go on at once.
#include <gtest/gtest.h>

#include "core/match/LoadingStartManager.h"
#include "core/ui/PopupGDPR.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/core/match/RoadTestSupport.h"
#include "tests/support/LogCapture.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::LogCapture;
using testsupport::LoggedText;

namespace {

class LoadingStartManagerTest : public roadtest::RoadTest {
  protected:
    void SetUp() override {
        RoadTest::SetUp();
        engine::SceneManager::SetBuildList({"Scenes/Empty", "Scenes/Empty"});
    }
    void MakeStartup() {
        auto* object = engine::GameObject::Create("LoadingStartManager");
        object->SetActive(false);
        manager = object->AddComponent<Brismel::LoadingStartManager>();
        auto* canvas =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("LoadingCanvas", object->transform());
        group = canvas->AddComponent<engine::ui::CanvasGroup>();
        auto* bar = engine::GameObject::CreateWith<engine::ui::RectTransform>("Bar", canvas->transform());
        image = bar->AddComponent<engine::ui::Image>();
        image->type = engine::ui::Image::Type::Filled;
        image->setFillAmount(0);
        auto* popupObject = engine::GameObject::CreateWith<engine::ui::RectTransform>("PopupGDPR");
        popupObject->SetActive(false);
        popup = popupObject->AddComponent<PopupGDPR>();
        manager->group = group;
        manager->imgLoading = image;
        manager->popupGDPR = popup;
        object->SetActive(true);
    }
    Brismel::LoadingStartManager* manager = nullptr;
    engine::Ref<engine::ui::CanvasGroup> group;
    engine::Ref<engine::ui::Image> image;
    engine::Ref<PopupGDPR> popup;
};

TEST_F(LoadingStartManagerTest, FirstStartWaitsForTheConsentThenLoadsAndRunsTheBar) {
    LogCapture log;
    MakeStartup();
    Step();
    ASSERT_TRUE(popup->IsShow());
    EXPECT_THAT(log.lines(), Not(Contains(LoggedText(HasSubstr("Init Splash")))));
    EXPECT_EQ(manager->loadSceneAsync, nullptr);
    StepSeconds(2);
    EXPECT_EQ(manager->loadSceneAsync, nullptr) << "nothing goes on while the popup is up";

    popup->OnClickAgree();
    EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("Init Splash"))).Times(1));
    ASSERT_NE(manager->loadSceneAsync, nullptr);
    engine::Ref<Brismel::LoadingStartManager> kept = manager;

    // Out-cubic: well past half way at half time, 0.9 at timeLoading.
    StepSeconds(2.5);
    ASSERT_TRUE(image);
    EXPECT_GT(image->fillAmount(), 0.7f);
    EXPECT_LT(image->fillAmount(), 0.9f);
    EXPECT_TRUE(manager->loadSceneAsync->isDone());
    StepSeconds(2.5);
    // The manager survived the switch to the master scene; its bar fills and fades.
    ASSERT_TRUE(kept);
    EXPECT_EQ(engine::SceneManager::GetSceneAt(0)->name(), "Empty");
    StepSeconds(0.15);
    ASSERT_TRUE(image);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    StepSeconds(0.3);
    EXPECT_FALSE(group) << "the loading group is destroyed after its fade";
    EXPECT_TRUE(kept);
}

TEST_F(LoadingStartManagerTest, ALaterStartGoesOnAtOnce) {
    engine::PlayerPrefs::SetInt("showGDPR", 1);
    LogCapture log;
    MakeStartup();
    Step();
    EXPECT_FALSE(popup && popup->IsShow());
    EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("Init Splash"))).Times(1));
    EXPECT_NE(manager->loadSceneAsync, nullptr);
}

}  // namespace
