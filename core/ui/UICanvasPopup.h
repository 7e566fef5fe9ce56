#pragma once
// A screen over a full-screen dim background: a tap on the background closes it.
#include "core/ui/UICanvas.h"
#include "engine/scene/Event.h"
#include "engine/ui/Button.h"

class UICanvasPopup : public UICanvas {
  public:
    engine::Ref<engine::ui::Button> btnBG;

    // Binds btnBG to close the popup.
    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

  private:
    engine::ListenerId bgListener_;
};
