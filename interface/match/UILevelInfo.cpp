/*
 * Turns the level's clock into text and decides when that text should pulse. Init and UpdateUI
 * both end in UpdateTime, which compares the new string with the one already on the label, so the
 * label itself is the only memory of the last second shown.
 */
#include "interface/match/UILevelInfo.h"

#include <cstdio>

#include "core/hub/ILevel.h"
#include "core/sound/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"

void UILevelInfo::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("timeTxt", timeTxt);
    r.Field("canvas", canvas);
    r.Field("humanCountTxt", humanCountTxt);
    r.Field("zombieCountTxt", zombieCountTxt);
}

void UILevelInfo::RegisterMethods(engine::MethodTable& t) {
    t.Add("Init", &UILevelInfo::Init);
    t.Add("UpdateUI", &UILevelInfo::UpdateUI);
}

std::string UILevelInfo::FormatClock(float seconds) {
    long total = seconds > 0 ? static_cast<long>(seconds) : 0;
    char text[16];
    // Minutes wrap at the hour: 125.9 s gives 02:05, and 3725 s gives 02:05 as well.
    std::snprintf(text, sizeof text, "%02ld:%02ld", (total / 60) % 60, total % 60);
    return text;
}

void UILevelInfo::Init() {
    UpdateUI();
}

void UILevelInfo::UpdateUI() {
    UpdateTime(ILevel::Instance());
}

void UILevelInfo::UpdateTime(ILevel* level) {
    engine::ui::Text* text = timeTxt.get();
    if (!level || !text) return;
    float t = level->GameTime();
    std::string shown = FormatClock(t);
    if (t < WarningSeconds) {
        // Many frames share one second, so only a changed string pulses: going from 5.0 to 4.98
        // turns 00:05 into 00:04 and fires once. At 00:00 the string stops changing and so do the
        // pulses.
        if (shown != text->text()) {
            text->color = engine::Color::Red();
            RunFxOverTime();
        }
    } else {
        text->color = engine::Color::White();
    }
    text->setText(shown);
}

void UILevelInfo::RunFxOverTime() {
    engine::ui::Text* text = timeTxt.get();
    if (!text) return;
    engine::tween::PunchScale(text->transform(), engine::Vec3(1.2f, 1.2f, 1.2f), 0.2f, 5, 1.f);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundOverTime();
}

void UILevelInfo::Show(bool isShown) {
    if (engine::ui::Canvas* c = canvas.get()) c->setEnabled(isShown);
}
