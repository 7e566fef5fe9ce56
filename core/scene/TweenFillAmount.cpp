/*
 * Tween starts the Fill routine, which raises the fill amount frame by frame. Tween and OnDisable
 * look the image up themselves if the reference is still empty, as they may run before Start.
 * Without an image the routine runs but draws nothing.
 */
#include "core/scene/TweenFillAmount.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

void TweenFillAmount::Start() {
    if (!img) img = GetComponent<engine::ui::Image>();
    if (!img) engine::Log::Warning("TweenFillAmount: ", gameObject()->name(), " has no image to fill");
}

void TweenFillAmount::OnDisable() {
    StopAllCoroutines();
    if (!img) img = GetComponent<engine::ui::Image>();
    // Stopping the routine skips its last line, so the image is set to full here.
    if (engine::ui::Image* image = img.get()) image->setFillAmount(1);
}

void TweenFillAmount::Tween(float duration) {
    if (!img) img = GetComponent<engine::ui::Image>();
    StartCoroutine(Fill(duration));
}

engine::Routine TweenFillAmount::Fill(float duration) {
    // Counts the frames after the call, so the fill reads the time since Tween.
    float t = 0;
    if (engine::ui::Image* image = img.get()) image->setFillAmount(0);
    // A duration of zero or less skips the loop, and with it the division, and the image goes
    // straight to full.
    while (t < duration) {
        co_await engine::NextFrame;
        t += engine::Time::deltaTime();
        if (engine::ui::Image* image = img.get()) image->setFillAmount(t / duration);
    }
    // The last step can overshoot, such as 1.02 s of 1 s, so the end value is set exactly.
    if (engine::ui::Image* image = img.get()) image->setFillAmount(1);
}
