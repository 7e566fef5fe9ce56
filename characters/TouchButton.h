#pragma once
// One on-screen hold button of the control canvas. A finger pressing it holds it until that
// finger lifts (or is cancelled); game code polls IsPressed / IsReleased / IsHold once per
// frame through InputManager. The edges are kept until the end of the frame in which they
// happened (late update), so every per-frame update of that frame sees them.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"

class TouchButton : public engine::Component,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IPointerUpHandler {
  public:
    bool m_buttonIsHold = false;
    // m_buttonIsHold as it was at the end of the previous frame.
    bool m_buttonWasHold = false;
    int touchID = -1;                            // the finger that pressed it, -1 when none
    engine::Ref<engine::ui::Image> targetImage;  // tinted on press and release, when set
    engine::Color normalColor = engine::Color::White();
    engine::Color pressedColor{0.7f, 0.7f, 0.7f, 1};
    engine::Event<> onClick;
    engine::Event<> onReleased;

    bool IsPressed() const { return m_buttonIsHold && !m_buttonWasHold; }
    bool IsReleased() const { return !m_buttonIsHold && m_buttonWasHold; }
    bool IsHold() const { return m_buttonIsHold; }

    void Start() override;
    void LateUpdate() override;
    // A button hidden under a finger lets go: its up would never reach it, and a press
    // left standing would read as a new press on every frame it stays hidden.
    void OnDisable() override;
    void OnPointerDown(const engine::ui::PointerEventData& e) override;
    void OnPointerUp(const engine::ui::PointerEventData& e) override;

    void Reflect(engine::Reflector& r) override;
};
