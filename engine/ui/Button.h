#pragma once
// Button: raises onClick when tapped while interactable. onClick holds the listeners bound in
// content and those added at run time; RemoveAllListeners removes only the run-time ones.
#include "engine/scene/Event.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
  public:
    Event<> onClick;

    // What a tap does: raises onClick when interactable. Answers whether it did.
    bool Press();

    void OnPointerClick(const PointerEventData& e) override;
    void Reflect(Reflector& r) override;
    static void RegisterMethods(MethodTable& t) { t.Add("Press", &Button::PressFromContent); }

  private:
    void PressFromContent() { Press(); }
};

}  // namespace engine::ui
