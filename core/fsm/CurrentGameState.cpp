/*
 * Keeps one replaceable provider for the whole program and asks it on each read, so no state is
 * cached here.
 */
#include "core/fsm/CurrentGameState.h"

namespace {
CurrentGameState::Provider& Current() {
    static CurrentGameState::Provider provider;
    return provider;
}
}  // namespace

GameState CurrentGameState::Get() {
    const auto& provider = Current();
    return provider ? provider() : GameState::LOBBY;
}

void CurrentGameState::SetProvider(Provider provider) {
    Current() = std::move(provider);
}
