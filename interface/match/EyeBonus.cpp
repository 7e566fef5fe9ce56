/*
 * Adds a timed see-through view to the shared bonus button. Apply takes the view and starts the
 * countdown; Update runs it down, gives the view back and calls Show to make the button usable
 * again. OnEnd and OnDestroy can cut this short. isActive tells whether this bonus holds the view,
 * counting whether the timer runs.
 */
#include "interface/match/EyeBonus.h"

#include <cmath>
#include <string>

#include "engine/time/Time.h"
#include "world/SeeThroughView.h"

void EyeBonus::Show() {
    Bonus::Show();
    SetupAds();
    if (imgIcon) imgIcon->color = engine::Color::White();
    if (txtTime) txtTime->setEnabled(false);
    if (button) button->setInteractable(true);
}

void EyeBonus::Apply() {
    if (isActive) return;
    SetActive(true);
    time = Duration;
    counting = true;
    // No rounded second equals -1, so the first Update always writes the text.
    shownSeconds = -1;
    if (imgIcon) imgIcon->color = engine::Color{0.2f, 0.2f, 0.2f, 1};
    if (engine::GameObject* badge = Badge()) badge->SetActive(false);
    if (txtTime) txtTime->setEnabled(true);
    if (button) button->setInteractable(false);
}

void EyeBonus::Update() {
    if (!counting) return;
    if (time > 0) {
        // The text changes once a second: no new string every frame.
        const int seconds = static_cast<int>(std::round(time));
        if (txtTime && seconds != shownSeconds) {
            shownSeconds = seconds;
            txtTime->setText(std::to_string(seconds));
        }
        time -= engine::Time::deltaTime();
        return;
    }
    counting = false;
    SetActive(false);
    Show();
}

void EyeBonus::OnEnd() {
    if (isActive) {
        // Stops the countdown too; otherwise Update would later reach zero and call Show, sliding
        // the button back in after the match.
        counting = false;
        SetActive(false);
    }
    Hide();
}

void EyeBonus::SetActive(bool active) {
    // Pairs each Release with one Hold, so OnDestroy can call this even when the bonus was never
    // used.
    if (active == isActive) return;
    isActive = active;
    if (active)
        SeeThroughView::Hold(SeeThroughView::Holder::EyeBonus, this, eyeAsset.get());
    else
        SeeThroughView::Release(SeeThroughView::Holder::EyeBonus, defaultAsset.get());
}

void EyeBonus::OnDestroy() {
    SetActive(false);
    Bonus::OnDestroy();
}

void EyeBonus::Reflect(engine::Reflector& r) {
    Bonus::Reflect(r);
    r.Field("imgIcon", imgIcon);
    r.Field("txtTime", txtTime);
    r.Field("defaultAsset", defaultAsset);
    r.Field("eyeAsset", eyeAsset);
    r.Field("isActive", isActive);
    r.Field("time", time);
}
