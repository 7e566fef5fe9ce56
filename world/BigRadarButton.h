#pragma once
// The radar panel's button: a tap opens the big radar (the level's full-map camera), the next
// tap closes it. Hiding the panel closes a big radar left open.
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

class BigRadarButton : public engine::Component {
  public:
    bool isOpen = false;

    // Bound to the button's click.
    void Toggle();
    void OnDisable() override;
    static void RegisterMethods(engine::MethodTable& t);
};
