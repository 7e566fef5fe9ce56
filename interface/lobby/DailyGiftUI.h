#pragma once
// The lobby's daily-gift button: "Free!" with a glow and a pulse while a gift is ready, else a
// countdown and a still, greyed button. A press opens the gift: 200-499 gold through the
// reward popup, paid when the player collects it.
#include "core/data/DailyGift.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"

class DailyGiftUI : public engine::Component {
  public:
    static constexpr int GoldMin = 200;
    static constexpr int GoldMax = 499;
    static constexpr std::string_view FreeText = "Free!";

    engine::Ref<engine::ui::Button> btnReward;
    engine::Ref<engine::ui::Text> timer;
    engine::Ref<engine::GameObject> glow;
    engine::Ref<engine::ui::TweenAnimation> scaleAnim;
    DailyGift dailyGift;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    void UpdateTime();
    void OnClickBtnReward();

  private:
    engine::ListenerId listener_;
};
