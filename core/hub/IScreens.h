#pragma once
// The screen effects that characters and the world ask for during play. The screens'
// controller implements it.
#include <string_view>

#include "engine/base/Math.h"

class IScreens {
  public:
    virtual ~IScreens() = default;
    // The NextBot lens's attack flash.
    virtual void AttackLenFX() = 0;
    // The shout for an elevator the player's role may not take.
    virtual void PlayNotValidElevAdlib() = 0;
    // The shout line: shows a text until StopAdlib; its colour stays until set again.
    virtual void PlayAdlib(std::string_view content) = 0;
    virtual void StopAdlib() = 0;
    virtual void SetAdlibColor(const engine::Color& color) = 0;
    // The change-role offer of the mid-match break (it pauses the game).
    virtual void OpenPopupChangeRole() = 0;
};
