#pragma once
// A seconds countdown label: Setup shows "STARTING IN" over the number `timeCountdown`,
// and while the object is active the number drops by one each second of game time; at 0 the
// object switches itself off.
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"

class UiTimeCountdown : public engine::Component {
  public:
    // The number Setup starts from.
    int timeCountdown = 3;
    // Seconds since the last tick.
    float time = 0;
    // The number shown.
    int indexTime = 0;
    engine::Ref<engine::ui::Text> txtTime;
    engine::Ref<engine::ui::Text> txtTitle;

    void Update() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    // Starts the countdown from timeCountdown and shows the object.
    void Setup();

  private:
    void ShowNumber();
};
