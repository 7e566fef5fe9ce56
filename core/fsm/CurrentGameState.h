#pragma once
// The game state machine's current state, as the screens read it. The game manager installs
// the provider that reads its machine; until then (and in tests that set none) it is LOBBY.
#include <functional>

#include "core/fsm/GameState.h"

class CurrentGameState {
  public:
    using Provider = std::function<GameState()>;

    static GameState Get();
    // A null provider restores the default.
    static void SetProvider(Provider provider);
};
