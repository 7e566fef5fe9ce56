/*
 * Lets a caller drive a mover and listen to its reports without knowing its class; the id from a
 * subscribe call is what the matching unsubscribe call takes.
 */
#pragma once
// Something that moves a character and reports whether it moved.
#include <functional>

#include "engine/scene/Event.h"

class Character;

class IMovable {
  public:
    using Report = std::function<void(Character*)>;
    virtual ~IMovable() = default;
    virtual engine::ListenerId SubscribeOnStandingStill(Report fn) = 0;
    virtual void UnsubscribeOnStandingStill(engine::ListenerId id) = 0;
    virtual engine::ListenerId SubscribeOnMoving(Report fn) = 0;
    virtual void UnsubscribeOnMoving(engine::ListenerId id) = 0;
    virtual void Move() = 0;
};
