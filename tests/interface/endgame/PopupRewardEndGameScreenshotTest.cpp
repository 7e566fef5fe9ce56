// The reward popup drawn in a real window (under Xvfb when there is no display): a coin reward
// of 300 in the wheel's mode. Reads back where the big gold line and the two large buttons
// must show, and keeps the picture as botchase-pictures/reward_popup.png in the temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"
#include "interface/endgame/PopupRewardEndGame.h"
#include "tests/interface/RewardsTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbRun.h"

namespace {

using testsupport::Pixel;

constexpr int kWidth = 1280, kHeight = 720;

class RewardPopupScreenshotTest : public rewardstest::RewardsTest {
  protected:
    void TearDown() override {
        RewardsTest::TearDown();
        window_.reset();
    }
    Pixel At(int x, int y) const {
        x = std::clamp(x, 0, w_ - 1);
        y = std::clamp(y, 0, h_ - 1);
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // Pixels of a box (x and y from the lower-left corner) that pass a test.
    template <class F>
    int Count(int x0, int y0, int x1, int y1, F&& test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += test(At(x, y)) ? 1 : 0;
        return n;
    }
    std::unique_ptr<engine::Window> window_;
    std::vector<uint8_t> pixels_;
    int w_ = 0, h_ = 0;
};

TEST_F(RewardPopupScreenshotTest, CoinRewardShowsItsGoldAndLargeButtons) {
    bool skipped = false;
    if (testsupport::RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
        return;
    }
    engine::ui::Screen::SetSize(kWidth, kHeight);
    engine::WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.vsync = false;
    std::string error;
    window_ = engine::Window::Create(o, error);
    ASSERT_NE(window_, nullptr) << error;

    engine::GameObject* camObj = engine::GameObject::Create("Main Camera");
    camObj->setTag("MainCamera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = {0.3f, 0.5f, 0.8f, 1};
    canvas->AddComponent<engine::ui::CanvasScaler>()->matchWidthOrHeight = 1;

    auto* popup = Make<PopupRewardEndGame>("Popup/PopupRewardEndGame");
    ASSERT_NE(popup, nullptr);
    RewardEndGame reward;
    reward.Type = TypeEquipment::COIN;
    reward.NumberCoinReplace = 300;
    popup->Show(true, true);
    popup->Init(reward, TypeDialogReward::LUCKY_WHEEL);

    for (int i = 0; i < 3; ++i) {
        window_->PumpEvents();
        Step();
        if (i < 2) window_->Swap();
    }
    ASSERT_TRUE(window_->ReadPixels(pixels_, w_, h_));
    engine::WritePng((testsupport::KeptFolder("botchase-pictures") / "reward_popup.png").string(), pixels_,
                     w_, h_);
    ASSERT_EQ(w_, kWidth);

    // Canvas units are 2/3 of a pixel here (1080 high on 720). The panel is 1100x820 at the
    // centre: x 273..1007, y 87..633. The gold line: y centre 360 - 60 = 300.
    auto gold = [](const Pixel& p) { return p.r > 200 && p.g > 170 && p.b < 130; };
    EXPECT_GT(Count(500, 270, 780, 330, gold), 400) << "the large +300 in gold";
    // The claim button (green) left of centre, the x2 button (orange) right, at y 360 - 193.
    auto green = [](const Pixel& p) { return p.g > 130 && p.r < 100 && p.b < 110; };
    auto orange = [](const Pixel& p) { return p.r > 200 && p.g > 120 && p.g < 180 && p.b < 90; };
    EXPECT_GT(Count(370, 150, 600, 185, green), 2000) << "a large CLAIM button";
    EXPECT_GT(Count(690, 150, 920, 185, orange), 2000) << "a large x2 button";
    // Outside the panel the dim darkens the scene behind.
    Pixel corner = At(60, 60);
    EXPECT_LT(corner.b, 120);
}

}  // namespace
