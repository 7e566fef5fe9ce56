/*
 * Turns taps into open and close events on the hub; isOpen holds the state, and without a hub a
 * tap changes nothing.
 */
#include "world/BigRadarButton.h"

#include "core/hub/EventBroker.h"

void BigRadarButton::Toggle() {
    EventBroker* broker = EventBroker::Instance();
    if (!broker) return;
    // Flipped before the event goes out, so listeners already read the new state.
    isOpen = !isOpen;
    if (isOpen)
        broker->EmitOpenBigRadar();
    else
        broker->EmitCloseBigRadar();
}

void BigRadarButton::OnDisable() {
    if (isOpen) Toggle();
    isOpen = false;  // closed, also when the hub was already gone
}

void BigRadarButton::RegisterMethods(engine::MethodTable& t) {
    t.Add("Toggle", &BigRadarButton::Toggle);
}
