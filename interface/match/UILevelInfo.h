#pragma once
// The match clock, "MM:SS" of the level's clock. In its last five seconds it turns red and, on
// each second shown, its text punches in scale with the over-time tick; it stays at 00:00.
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

class ILevel;

class UILevelInfo : public engine::Component {
  public:
    static constexpr float WarningSeconds = 5;

    engine::Ref<engine::ui::Text> timeTxt;
    engine::Ref<engine::ui::Canvas> canvas;
    // Held, never written.
    engine::Ref<engine::ui::Text> humanCountTxt;
    engine::Ref<engine::ui::Text> zombieCountTxt;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    // At the countdown's start: shows the clock as it stands.
    void Init();
    // The current level's clock; nothing without a level.
    void UpdateUI();
    void UpdateTime(ILevel* level);
    // The red clock's pulse: a scale punch of 1.2 over 0.2 s with the over-time tick.
    void RunFxOverTime();
    // Switches the clock's canvas on or off (nothing calls it).
    void Show(bool isShown);
    // Does nothing.
    void UpdateCharacterCount() {}

    // "MM:SS" of t seconds: the minute and second parts, the fraction dropped; below 0 is 0.
    static std::string FormatClock(float seconds);
};
