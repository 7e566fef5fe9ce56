#pragma once
// The level number shown to the player, as the current level record holds it. The game
// manager installs the provider that reads its record; until then (and in tests that set
// none) it is 1, the displayed level of a new record.
#include <functional>

class DisplayedLevel {
  public:
    using Provider = std::function<int()>;

    static int Get();
    // A null provider restores the default.
    static void SetProvider(Provider provider);
};
