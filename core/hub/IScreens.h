#pragma once
// The screen effects that characters and the world ask for during play. The screens'
// controller implements it.
class IScreens {
  public:
    virtual ~IScreens() = default;
    // The NextBot lens's attack flash.
    virtual void AttackLenFX() = 0;
    // The shout for an elevator the player's role may not take.
    virtual void PlayNotValidElevAdlib() = 0;
};
