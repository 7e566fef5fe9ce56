#pragma once
// Adds and spends the player's gold and keys through the player-data manager and tells the
// top bar. The game manager makes one when it starts, before anything reads skills: making it
// gives the player skill 0 and equips it when no skill is equipped.
#include <string_view>

class Profile {
  public:
    Profile();

    int GetGold() const;
    int GetKey() const;
    // Adds goldBonus (negative to spend; callers check the balance first) and refreshes the
    // top bar's gold. _analytic names the source and is not used further.
    void AddGold(int goldBonus, std::string_view _analytic);
    // Adds amount (negative to spend). Only a single key (amount 1) refreshes the top bar: the
    // chest popup's own spending and its three-key reward do not.
    void AddKey(int amount, std::string_view _analytic);

    int GetNumberPlay() const;
    void SetNumberPlay(int number);
};
