/*
 * Builds UI scenes from JSON text and checks that layout, button bindings and tween animations
 * behave as the content says. Load parses the text, builds the objects while the world is
 * suspended, resumes the roots and hands back the first one; tests then look up other objects by
 * path or name. The shared kMenu text holds the canvas tree and, as a second root, the
 * ClickCounter that its button calls. Time moves through Step, where sixty steps make one second
 * of animation. One test makes its objects by hand to drive the tween helpers directly.
 */
#include <string>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "UiFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"
#include "engine/ui/UiPath.h"
#include "engine/ui/UiTweens.h"
#include "tests/support/LogCapture.h"

using engine::Json;
using engine::Vec2;
using engine::ui::RectTransform;

namespace {

// A game-side component that content binds a button to.
class ClickCounter : public engine::Component {
  public:
    int count = 0;
    void Count() { ++count; }
    // The string must match the "method" field in the content; changing it here alone breaks the
    // button binding in kMenu.
    static void RegisterMethods(engine::MethodTable& t) { t.Add("Count", &ClickCounter::Count); }
};

class ContentTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Content names components by string, so this has to run before a test calls Load.
        engine::TypeRegistry::Register<ClickCounter>("ClickCounter");
    }
    // Loader errors become test failures without stopping the load, so a test still gets whatever
    // was built. Null comes back when the text yields no roots. Otherwise the first root is
    // returned, which for kMenu is Canvas, so Controller has to be found by name.
    engine::GameObject* Load(const char* text) {
        Json nodes = Json::parse(text);
        std::vector<engine::GameObject*> roots;
        {
            // The suspension covers the whole build and ends before any root is resumed. By then
            // both roots exist, which matters because the button in the first one targets id 9,
            // declared later in the text.
            engine::World::SuspendScope suspend;
            engine::ContentLoader loader("test");
            roots = loader.Build(nodes, nullptr);
            for (auto& e : loader.errors())
                ADD_FAILURE() << e;
        }
        for (auto* g : roots)
            engine::World::Get().Resume(g);
        return roots.empty() ? nullptr : roots[0];
    }
};

// Tests below depend on these numbers. Panel is stretched with a sizeDelta of -100, which leaves
// 50 on each side, and Bar goes from 0 to 400 in one second and back in the next. Pulse has an
// ease and a loop type the engine does not know, so loading this text logs two warnings.
const char* kMenu = R"([
  {"id": 1, "name": "Canvas", "transform": {"type": "RectTransform"},
   "components": [{"type": "CanvasScaler", "matchWidthOrHeight": 1}, {"type": "Canvas", "sortingOrder": 3}],
   "children": [
     {"id": 2, "name": "Panel",
      "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, -100]},
      "components": [{"type": "Image", "color": "#20202080", "raycastTarget": false}],
      "children": [
        {"id": 3, "name": "Button",
         "transform": {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                       "anchoredPosition": [-10, 10], "sizeDelta": [300, 120]},
         "components": [{"type": "Image", "sprite": "button"},
                        {"type": "Button", "onClick": [{"target": 9, "component": "ClickCounter", "method": "Count"}]}],
         "children": [
           {"name": "Label", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                           "sizeDelta": [0, 0]},
            "components": [{"type": "Text", "text": "<color=#FFFF00>PLAY</color>", "fontSize": 48, "alignment": 4,
                            "raycastTarget": false}]}]},
        {"name": "Bar", "transform": {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [50, 50]},
         "components": [{"type": "TweenAnimation", "property": "anchoredPosition", "to": [400, 0, 0], "duration": 1,
                         "ease": "Linear", "loops": 2, "loopType": "Yoyo"}]},
        {"name": "Pulse", "transform": {"type": "RectTransform"},
         "components": [{"type": "TweenAnimation", "property": "scale", "to": [1.4, 1.4, 1.4], "duration": 0.5,
                         "ease": "Bouncy", "loopType": "Sideways", "autoplay": false}]}]}]},
  {"id": 9, "name": "Controller", "components": [{"type": "ClickCounter"}]}
])";

}  // namespace

TEST_F(ContentTest, RectTransformsAndControlsComeFromContent) {
    engine::GameObject* root = Load(kMenu);
    ASSERT_NE(root, nullptr);
    auto* rt = dynamic_cast<RectTransform*>(root->transform());
    ASSERT_NE(rt, nullptr);
    engine::GameObject* button = engine::ui::FindPath("Canvas/Panel/Button");
    ASSERT_NE(button, nullptr);
    auto* brt = dynamic_cast<RectTransform*>(button->transform());
    ASSERT_NE(brt, nullptr);
    engine::Vec3 c[4];
    // Corner 3 is the bottom-right one. The button's anchor and pivot are both (1, 0), so its
    // offset places exactly that corner: x is 1920 - 50 - 10 = 1860 and y is 50 + 10 = 60.
    brt->GetWorldCorners(c);
    EXPECT_NEAR(c[3].x, 1920 - 60, 1e-3f);  // the panel's 50 margin, then 10 in from its corner
    EXPECT_NEAR(c[3].y, 60, 1e-3f);
    EXPECT_EQ(root->GetComponent<engine::ui::Canvas>()->sortingOrder, 3);
    auto* label = engine::ui::FindPath("Canvas/Panel/Button/Label")->GetComponent<engine::ui::Text>();
    // plain() is the text with its markup taken out, so the colour tag around PLAY is gone.
    EXPECT_EQ(label->layout().plain(), "PLAY");
}

TEST_F(ContentTest, ContentBoundListenerSurvivesRemoveAllListeners) {
    Load(kMenu);
    auto* counter = engine::GameObject::Find("Controller")->GetComponent<ClickCounter>();
    auto* button = engine::ui::FindPath("Canvas/Panel/Button")->GetComponent<engine::ui::Button>();
    int runtime = 0;
    // A listener added by code joins the one bound in content on the same event;
    // RemoveAllListeners below drops the first kind and keeps the second.
    button->onClick.AddListener([&] { ++runtime; });
    // The button spans x 1560 to 1860 and y 60 to 180, so this point hits it. Its Label lies on
    // top but has raycastTarget off.
    Tap({1920 - 100, 100});
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(runtime, 1);
    button->onClick.RemoveAllListeners();
    EXPECT_TRUE(engine::ui::TapPath("Canvas/Panel/Button"));
    EXPECT_EQ(counter->count, 2);  // bound in content: still there
    EXPECT_EQ(runtime, 1);
    EXPECT_EQ(button->onClick.boundCount(), 1);
}

TEST_F(ContentTest, TweenAnimationFromContentPlaysPausesAndRestarts) {
    Load(kMenu);
    auto* bar = dynamic_cast<RectTransform*>(engine::ui::FindPath("Canvas/Panel/Bar")->transform());
    Step(30);  // made in Start, it plays from that frame's tween update
    EXPECT_NEAR(bar->anchoredPosition().x, 200.f, 1e-2f);
    Step(30);
    EXPECT_NEAR(bar->anchoredPosition().x, 400.f, 1e-2f);
    // The second play runs from 400 back to 0. The exact comparison requires the tween to land on
    // its end value, not merely near it.
    Step(60);
    EXPECT_EQ(bar->anchoredPosition().x, 0.f);  // a yoyo of two plays comes back
    auto* anim = bar->gameObject()->GetComponent<engine::ui::TweenAnimation>();
    EXPECT_FALSE(anim->IsPlaying());
    // Restart has to work on an animation that has already finished. Fifteen steps in, the linear
    // ease gives 400 * 15 / 60 = 100.
    anim->Restart();
    Step(15);
    anim->Pause();
    float held = bar->anchoredPosition().x;
    EXPECT_NEAR(held, 100.f, 1e-2f);
    Step(30);
    EXPECT_EQ(bar->anchoredPosition().x, held);
    // Play resumes from the paused time: 15 + 45 = 60 steps reach 400, while starting over would
    // reach only 300.
    anim->Play();
    Step(45);
    EXPECT_NEAR(bar->anchoredPosition().x, 400.f, 1e-2f);  // the turn of the yoyo
    Step(60);
    EXPECT_EQ(bar->anchoredPosition().x, 0.f);
}

TEST_F(ContentTest, BadTweenValuesAreLoggedAndFallBack) {
    std::vector<testsupport::LogLine> warnings;
    {
        testsupport::LogCapture log;
        Load(kMenu);
        // Copied out because the capture ends with this block and the checks come after it.
        std::copy_if(log.lines().begin(), log.lines().end(), std::back_inserter(warnings),
                     [](const testsupport::LogLine& l) { return l.level == engine::LogLevel::Warning; });
    }
    auto* pulse = engine::ui::FindPath("Canvas/Panel/Pulse")->GetComponent<engine::ui::TweenAnimation>();
    EXPECT_EQ(pulse->ease, engine::tween::kDefaultEase);
    EXPECT_EQ(pulse->loopType, engine::tween::LoopType::Restart);
    // ElementsAre fixes both count and order: one warning for the ease, then one for the loop
    // type. They are not loader errors, which Load would report as failures.
    EXPECT_THAT(warnings, ::testing::ElementsAre(testsupport::LoggedText(::testing::HasSubstr("Bouncy")),
                                                 testsupport::LoggedText(::testing::HasSubstr("Sideways"))));
    Step(60);
    EXPECT_EQ(pulse->transform()->localScale(), engine::Vec3(1));  // not autoplayed
    pulse->Play();
    // The animation lasts half a second, or 30 steps, so 31 take it past its end.
    Step(31);
    EXPECT_NEAR(pulse->transform()->localScale().x, 1.4f, 1e-5f);
}

TEST_F(ContentTest, UiTweensFadeAndFill) {
    engine::ui::Canvas* canvas = MakeCanvas("Canvas");
    engine::ui::Image* image = MakeImage("Gauge", canvas->transform(), {0, 0}, {100, 100});
    image->type = engine::ui::Image::Type::Filled;
    image->setFillAmount(0);
    auto* group = canvas->gameObject()->AddComponent<engine::ui::CanvasGroup>();
    engine::ui::FillAmount(image, 0.9f, 0.5f).SetEase(engine::tween::Ease::OutCubic);
    engine::ui::Fade(group, 0.f, 0.2f);
    engine::ui::Fade(image, 0.25f, 0.2f);
    // Twelve steps are 0.2 seconds, the full length of both fades. The fill is at 12 / 30 = 0.4 of
    // its time, where OutCubic gives 1 - 0.6^3 = 0.784, so about 0.71 of the way round and still
    // short of 0.9.
    Step(12);
    EXPECT_EQ(group->alpha, 0.f);
    EXPECT_EQ(image->color.a, 0.25f);
    EXPECT_LT(image->fillAmount(), 0.9f);
    Step(18);
    EXPECT_EQ(image->fillAmount(), 0.9f);
}

TEST_F(ContentTest, CopiesOfUiObjectsKeepTheirLayoutAndBindings) {
    Load(kMenu);
    engine::GameObject* original = engine::ui::FindPath("Canvas/Panel/Button");
    auto* counter = engine::GameObject::Find("Controller")->GetComponent<ClickCounter>();
    // Using the same parent gives the copied anchors and offsets the same meaning, so the copy
    // lies right over the original until it is moved.
    engine::GameObject* copy = engine::Instantiate(original, original->transform()->parent());
    ASSERT_NE(copy, nullptr);
    auto* rt = dynamic_cast<RectTransform*>(copy->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchoredPosition(), Vec2(-10, 10));
    EXPECT_EQ(rt->anchorMin(), Vec2(1, 0));
    EXPECT_EQ(rt->sizeDelta(), Vec2(300, 120));
    EXPECT_EQ(copy->GetComponent<engine::ui::Button>()->onClick.boundCount(), 1);
    // This lifts the copy to y 350 to 470, clear of the original at 60 to 180, so the tap below
    // can reach just one of them.
    rt->setAnchoredPosition({-10, 300});
    int runtime = 0;
    copy->GetComponent<engine::ui::Button>()->onClick.AddListener([&] { ++runtime; });
    Tap({1920 - 100, 400});  // the copy, now above the original
    EXPECT_EQ(runtime, 1);
    // The copied binding still points at the Controller, which is outside the copied tree, so the
    // copy's tap counts there.
    EXPECT_EQ(counter->count, 1);
}
