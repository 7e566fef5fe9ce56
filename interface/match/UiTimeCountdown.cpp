/*
 * Counts down by summing frame time and lowering the number at each tick. Setup must run first: it
 * loads the start number and activates the object.
 */
#include "interface/match/UiTimeCountdown.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

void UiTimeCountdown::Update() {
    time += engine::Time::deltaTime();
    if (time <= 1) return;
    // The excess over one second is dropped, so a long frame lowers the number by one at most.
    time = 0;
    indexTime = indexTime > 0 ? indexTime - 1 : 0;
    ShowNumber();
    // The 0 is written and the object switched off in the same tick.
    if (indexTime == 0) gameObject()->SetActive(false);
}

void UiTimeCountdown::Setup() {
    time = 0;
    indexTime = timeCountdown;
    ShowNumber();
    gameObject()->SetActive(true);
    if (engine::ui::Text* title = txtTitle.get()) title->setText("STARTING IN");
}

void UiTimeCountdown::ShowNumber() {
    if (engine::ui::Text* number = txtTime.get()) number->setText(std::to_string(indexTime));
}

void UiTimeCountdown::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("timeCountdown", timeCountdown);
    r.Field("txtTime", txtTime);
    r.Field("txtTitle", txtTitle);
}

void UiTimeCountdown::RegisterMethods(engine::MethodTable& t) {
    t.Add("Setup", &UiTimeCountdown::Setup);
}
