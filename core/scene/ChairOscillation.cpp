/*
 * Each frame computes the angle afresh from the elapsed time and the stored start rotation, so no
 * error builds up.
 */
#include "core/scene/ChairOscillation.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

void ChairOscillation::Start() {
    defaultRotation_ = transform()->localRotation();
    startTime_ = engine::Time::time();
}

void ChairOscillation::Update() {
    float t = engine::Time::time() - startTime_;
    float angle = kAmplitude * std::sin(kFrequency * t);
    // Multiplying on the right tilts about the object's own x axis, not its parent's.
    transform()->setLocalRotation(defaultRotation_ * engine::math::Euler(angle, 0, 0));
}
