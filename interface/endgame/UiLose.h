#pragma once
// The lose screen: a revive by rewarded video while a 10 s bar runs (free, without bar or
// retry, on the first displayed level), or a retry of the same level. A revive applies once
// per showing of the screen.
#include <string_view>

#include "core/ui/UICanvas.h"
#include "engine/scene/Event.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class UiLose : public UICanvas {
  public:
    engine::Ref<engine::ui::Button> btnRetry;
    engine::Ref<engine::ui::Button> btnRevive;
    // Its fill amount is the revive bar (0 to 1).
    engine::Ref<engine::ui::Image> imgSkipLevelBg;
    engine::Ref<engine::GameObject> imgVideo;
    // The running fill tween, or none.
    engine::tween::Tween tween;

    static constexpr std::string_view PlacementRevive = "video_reward_revive";
    static constexpr float ReviveBarSeconds = 10;
    static constexpr float ReviveDelay = 0.2f;

    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    // Opening prepares the buttons and the bar; closing only runs the base.
    void Show(bool _isShown, bool isHideMain) override;
    void OnClickBtnRetry();
    void OnClickBtnRevive();
    void OnReward(int x);
    // A revive has been applied on this showing.
    bool Reviving() const { return reviving_; }

  private:
    engine::Routine ReviveLater();
    engine::ListenerId retryListener_;
    engine::ListenerId reviveListener_;
    bool reviving_ = false;
};
