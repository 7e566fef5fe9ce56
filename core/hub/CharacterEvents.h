#pragma once
// The static character kill event: raised with the killer and the victim when a character
// kills another, before the victim dies. The character actor raises it; the screens listen
// for the shouts. Listeners are tied to an owner, so a destroyed listener is never called.
#include "core/hub/BrokerEvent.h"
#include "core/hub/ICharacter.h"

class CharacterEvents {
  public:
    // (killer, victim)
    static inline BrokerEvent<ICharacter*, ICharacter*> OnKill;
};
