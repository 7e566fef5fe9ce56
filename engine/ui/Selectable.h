#pragma once
// Selectable: the base of the controls (Button, Toggle, Slider, Scrollbar). It is
// interactable when its own flag is on and every canvas group above allows it; its target
// graphic is tinted normal, pressed or disabled accordingly.
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1;
    void Reflect(Reflector& r) {
        r.Field("normalColor", normalColor);
        r.Field("pressedColor", pressedColor);
        r.Field("disabledColor", disabledColor);
        r.Field("colorMultiplier", colorMultiplier);
    }
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    enum class Transition { None = 0, ColorTint = 1 };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic tinted (its own graphic when not set).
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Its own flag, its canvas groups, and active and enabled.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void Reflect(Reflector& r) override;

  protected:
    void UpdateTint();

  private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine::ui
