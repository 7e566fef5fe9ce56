#pragma once
// The mid-match break overlay. The level manager's break clock asks it for a break: an
// advertisement break (a 5 s countdown "Ads in {0} seconds" after which play goes on; no
// advertisement is shown) or a change-role break (a 4 s countdown "Breaktime in {0} seconds"
// that ends in the change-role offer). The countdown runs on scaled frame time, so a pause
// freezes it; requests while one runs are ignored, and the level's clock is reset only when
// the countdown ends, so each interval gives one break.
//
// The component lives on an object that stays active; `overlay` is the part it shows and
// hides. A break stops at once when the match leaves play or a level load begins; a countdown
// that ends outside play or with no level does nothing.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class MethodTable;
}

class InterIngame : public engine::Component {
  public:
    enum class Kind { None, Ads, ChangeRole };

    // The first overlay created; a later one destroys its own object. Null once it is gone.
    static InterIngame* Instance() { return instance_.get(); }

    engine::Ref<engine::GameObject> overlay;
    // Fills from 0 to 1 over the countdown.
    engine::Ref<engine::ui::Image> progress;
    // The countdown line.
    engine::Ref<engine::ui::Text> text;

    static constexpr float AdsSeconds = 5;
    static constexpr float ChangeRoleSeconds = 4;

    // The countdown line for `duration` seconds after `elapsed` of them: the whole seconds
    // left, truncated.
    static std::string CountdownText(Kind kind, float duration, float elapsed);

    // Shows the overlay and runs the advertisement-break countdown.
    void ShowInter();
    // Shows the overlay and runs the change-role countdown.
    void ShowPopupChangeRole();
    // Stops the running countdown and hides the overlay.
    void CancelShowInter();

    Kind Running() const { return kind_; }
    float Elapsed() const { return elapsed_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

  private:
    void Begin(Kind kind, float duration);
    void Draw();
    void Finish();
    Kind kind_ = Kind::None;
    float duration_ = 0;
    float elapsed_ = 0;
    // The frame of the first step: the countdown moves from the next frame on.
    int startFrame_ = -1;
    static inline engine::Ref<InterIngame> instance_;
};
