/*
 * Turns saved win counts and seconds left into clock lengths, colours and texts for the countdown
 * quests. Everything but EnemyLeft depends on its arguments alone; EnemyLeft reads the active
 * level, and its answer is what IsKillAllMode takes as its second argument.
 */
#include "world/CountdownRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "characters/Character.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"

namespace CountdownRules {

// No wins give 210 s and 3 wins 120 s; from 5 wins on the 60 s floor holds.
float DestroyPCMaxTime(int wins) {
    return std::max(210.f - 30.f * static_cast<float>(wins), 60.f);
}

float KillDuration(int wins) {
    return std::max(180.f - 30.f * static_cast<float>(wins), 60.f);
}

float Extended(float timeLeft, float fullTime) {
    return std::min(fullTime, timeLeft + ExtendTime);
}

// With a 120 s clock, 50 s left becomes 60 s, while 61 s left becomes the full 120 s.
float KillReviveTime(float timeLeft, float duration) {
    return timeLeft <= duration / 2 ? duration / 2 : duration;
}

engine::Color ClockColor(float timeLeft) {
    if (timeLeft > HurryTime + BlendSpan) return engine::Color::Green();
    if (timeLeft <= HurryTime) return engine::Color::Red();
    // k runs from 0 at 30 s to 1 at 33 s, so 31.5 s gives equal parts of red and green.
    const float k = (timeLeft - HurryTime) / BlendSpan;
    return {1 - k, k, 0, 1};
}

std::string ClockText(float timeLeft) {
    // The fraction is dropped, so 59.9 s reads 00:59.
    const int whole = std::max(0, static_cast<int>(std::trunc(timeLeft)));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
    return text;
}

bool IsKillAllMode(float wallSecondsSinceInit, bool enemyLeft) {
    return enemyLeft && wallSecondsSinceInit < QuickWinTime;
}

std::string KillMissionText(int enemiesLeft, float duration) {
    return "DEFEAT " + std::to_string(enemiesLeft) + " ENEMIES IN " +
           std::to_string(static_cast<int>(duration)) + " SECONDS";
}

bool EnemyLeft() {
    IGame* gm = IGame::Instance();
    ILevel* level = gm ? gm->ActiveLevel() : nullptr;
    if (!level) return false;
    for (const auto& ref : level->Characters()) {
        const Character* c = ref.get();
        if (c && !c->IsPlayer() && c->IsAlive()) return true;
    }
    return false;
}

}  // namespace CountdownRules
