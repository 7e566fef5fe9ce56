#pragma once
// The pause screen: Resume (bound by the in-match state while a match runs) and Home, which
// leaves the match and goes back to the lobby of the same level.
#include "core/ui/UICanvas.h"
#include "engine/scene/Event.h"
#include "engine/ui/Button.h"

class UIPauseGame : public UICanvas {
  public:
    engine::Ref<engine::ui::Button> ResumeBtn;
    engine::Ref<engine::ui::Button> HomeBtn;

    // Binds HomeBtn.
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    // Closes the screen and quits the level.
    void OnClickHomeBtn();

  private:
    engine::ListenerId homeListener_;
};
