// The match HUD and the control canvas as laid out on the game's own master scene, for a
// gunner in play at displayed levels 1, 3 and 6, on a laptop, a desktop, a tall phone and a
// 4:3 tablet: no two elements cover each other, every button is at least 48 pixels each way,
// and the radar shows from displayed level 2 on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiPath.h"
#include "tests/scenarios/OfficeMatchSupport.h"

namespace {

struct Box {
    float x0, y0, x1, y1;
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The elements a player sees during play, each as drawn (its visible graphics together).
// The conditional buttons (hide, reveal) and the jump hint are shown for the test, so that
// they are checked wherever they would appear.
constexpr const char* kElements[] = {
    "UiController/PauseButton",
    "UiController/PlayerHUD/Health",
    "UiController/PlayerHUD/Magazine",
    "UiController/CanvasController/UILevelInfo/Clock",
    "UiController/CanvasController/Joystick/Base",
    "UiController/CanvasController/Jump",
    "UiController/CanvasController/Reload",
    "UiController/CanvasController/SwitchWeapon",
    "UiController/CanvasController/Hide",
    "UiController/CanvasController/Reveal",
    "UiController/CanvasController/BuffMagazine",
    "UiController/CanvasController/Invisible",
    "UiController/CanvasController/Vision",
    "UiController/PlayerControllerCanvas/Crosshair",
    "UiController/PlayerControllerCanvas/Radar",
    "UiController/PlayerControllerCanvas/JumpTuts",
    "UiController/QuestPanel",
    "UiController/PlayerHUD/Compass",
    "UiController/BonusButtons/EyeBonus",
    "UiController/BonusButtons/InvisibleBonus",
    "UiController/BonusButtons/StealthBonus",
    "UiController/BonusButtons/WeaponBonus",
};
constexpr const char* kShownForTheTest[] = {
    "UiController/CanvasController/Hide",
    "UiController/CanvasController/Reveal",
    "UiController/PlayerControllerCanvas/JumpTuts",
};

class HudLayoutTest : public coretest::OfficeMatchTestBase {
  protected:
    void TearDown() override {
        engine::ui::Screen::SetSize(1280, 720);
        OfficeMatchTestBase::TearDown();
    }
    static engine::GameObject* Object(const std::string& path) {
        // Inactive parts are found too: the path is walked child by child.
        engine::GameObject* at = nullptr;
        size_t start = 0;
        while (start <= path.size()) {
            size_t end = path.find('/', start);
            std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!at) {
                at = engine::ui::FindPath(name);
            } else {
                engine::GameObject* next = nullptr;
                for (int i = 0; i < at->transform()->childCount(); ++i)
                    if (at->transform()->GetChild(i)->gameObject()->name() == name)
                        next = at->transform()->GetChild(i)->gameObject();
                at = next;
            }
            if (!at || end == std::string::npos) break;
            start = end + 1;
        }
        return at;
    }
    // The screen box of every visible graphic at or under the object, merged; false when
    // nothing of it is drawn.
    static bool Drawn(engine::GameObject* object, Box& box) {
        bool any = false;
        std::vector<engine::Transform*> open{object->transform()};
        while (!open.empty()) {
            engine::Transform* t = open.back();
            open.pop_back();
            if (!t->gameObject()->activeInHierarchy()) continue;
            for (int i = 0; i < t->childCount(); ++i)
                open.push_back(t->GetChild(i));
            auto* g = t->gameObject()->GetComponent<engine::ui::Graphic>();
            auto* rt = dynamic_cast<engine::ui::RectTransform*>(t);
            if (!g || !g->enabled() || !rt || g->color.a <= 0) continue;
            engine::Vec3 c[4];
            rt->GetWorldCorners(c);
            Box b{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                  std::max(c[0].y, c[2].y)};
            box = any ? Box{std::min(box.x0, b.x0), std::min(box.y0, b.y0), std::max(box.x1, b.x1),
                            std::max(box.y1, b.y1)}
                      : b;
            any = true;
        }
        return any;
    }
    static bool TakesTaps(engine::GameObject* object) {
        return object->GetComponent<engine::ui::Selectable>() != nullptr ||
               engine::ui::FindHandler<engine::ui::IPointerDownHandler>(object) == object;
    }
};

TEST_F(HudLayoutTest, NoTwoElementsOverlapAndEveryButtonIsBigEnoughAtEverySize) {
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{1280, 720}, {1920, 1080}, {2340, 1080}, {1024, 768}};
    for (int level : {1, 3, 6}) {
        SCOPED_TRACE("displayed level " + std::to_string(level));
        TearDown();
        SetUp();
        engine::PlayerPrefs::SetString(
            "DataLevel", R"({"level":1,"levelType":2,"levelCountToBonus":5,"bonusStepInterstitialIndex":0,)"
                         R"("bonusLevelIndex":0,"displayLevel":)" +
                             std::to_string(level) + R"(,"isKeyCollected":false})");
        OpenOffice();
        if (HasFatalFailure()) return;
        Play(Role::M16);
        if (HasFatalFailure()) return;
        // The quest panel slides in from the left for 2 s after the level's quest starts.
        StepSeconds(2.5);
        for (const char* path : kShownForTheTest)
            if (engine::GameObject* g = Object(path)) g->SetActive(true);

        for (Size s : sizes) {
            SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
            engine::ui::Screen::SetSize(s.w, s.h);
            Step(2);
            std::vector<std::pair<std::string, Box>> shown;
            for (const char* path : kElements) {
                engine::GameObject* g = Object(path);
                ASSERT_NE(g, nullptr) << path;
                Box box;
                if (!g->activeInHierarchy() || !Drawn(g, box)) continue;
                EXPECT_GE(box.x0, -0.5f) << path << " leaves the screen";
                EXPECT_LE(box.x1, s.w + 0.5f) << path << " leaves the screen";
                EXPECT_GE(box.y0, -0.5f) << path << " leaves the screen";
                EXPECT_LE(box.y1, s.h + 0.5f) << path << " leaves the screen";
                if (TakesTaps(g)) {
                    EXPECT_GE(box.w(), 48.f) << path;
                    EXPECT_GE(box.h(), 48.f) << path;
                }
                shown.emplace_back(path, box);
            }
            // The HUD from level 3 on, the clock and the magazine with it.
            const bool hud = level > 2;
            auto has = [&](const std::string& p) {
                return std::any_of(shown.begin(), shown.end(), [&](auto& e) { return e.first == p; });
            };
            EXPECT_EQ(has("UiController/PlayerHUD/Health"), hud);
            EXPECT_EQ(has("UiController/PlayerHUD/Magazine"), hud);
            EXPECT_TRUE(has("UiController/PauseButton"));
            EXPECT_TRUE(has("UiController/CanvasController/Jump"));
            EXPECT_EQ(has("UiController/PlayerControllerCanvas/Radar"), level > 1);
            EXPECT_TRUE(has("UiController/BonusButtons/WeaponBonus")) << "in view for a gunner";
            for (size_t i = 0; i < shown.size(); ++i)
                for (size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(shown[i].second.Overlaps(shown[j].second))
                        << shown[i].first << " and " << shown[j].first << " overlap";
        }
    }
}

// The pause button carries its icon: two bars on the square.
TEST_F(HudLayoutTest, ThePauseButtonShowsAPauseIcon) {
    OpenOffice();
    Play(Role::Human);
    engine::GameObject* pause = Object("UiController/PauseButton");
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->activeInHierarchy());
    int bars = 0;
    for (int i = 0; i < pause->transform()->childCount(); ++i) {
        engine::GameObject* c = pause->transform()->GetChild(i)->gameObject();
        auto* g = c->GetComponent<engine::ui::Graphic>();
        if (c->activeInHierarchy() && g && g->color.a > 0 && !g->raycastTarget) ++bars;
    }
    EXPECT_EQ(bars, 2);
}

// Every quest of the quest panel, with all its pieces shown (the card icon, the countdown and the
// progress bars appear in play): its text, bars, icons and skip button lie side by side.
TEST_F(HudLayoutTest, TheQuestPanelsPiecesDoNotCoverEachOther) {
    OpenOffice();
    Play(Role::M16);
    if (HasFatalFailure()) return;
    engine::GameObject* panel = Object("UiController/QuestPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_GT(panel->transform()->childCount(), 0);
    for (int q = 0; q < panel->transform()->childCount(); ++q) {
        engine::GameObject* quest = panel->transform()->GetChild(q)->gameObject();
        SCOPED_TRACE(quest->name());
        const bool wasActive = quest->activeSelf();
        quest->SetActive(true);
        std::vector<std::pair<std::string, Box>> pieces;
        for (int i = 0; i < quest->transform()->childCount(); ++i) {
            engine::GameObject* piece = quest->transform()->GetChild(i)->gameObject();
            piece->SetActive(true);
            Box box;
            if (Drawn(piece, box)) pieces.emplace_back(piece->name(), box);
        }
        EXPECT_FALSE(pieces.empty());
        for (size_t i = 0; i < pieces.size(); ++i)
            for (size_t j = i + 1; j < pieces.size(); ++j)
                EXPECT_FALSE(pieces[i].second.Overlaps(pieces[j].second))
                    << pieces[i].first << " and " << pieces[j].first << " overlap";
        quest->SetActive(wasActive);
    }
}

}  // namespace
