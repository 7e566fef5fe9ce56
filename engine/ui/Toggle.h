#pragma once
// Toggle: a switch that flips on each tap; its `graphic` (a check mark) shows while on.
#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the state; raises onValueChanged when it changed and notify is on.
    void SetIsOn(bool on, bool notify = true);

    void Start() override;
    void OnPointerClick(const PointerEventData& e) override;
    void Reflect(Reflector& r) override;

  private:
    void UpdateGraphic();
    bool isOn_ = true;
};

}  // namespace engine::ui
