#pragma once
// The numbers the two countdown quests share: their clocks over the saved win counters, the
// clock colours, the quest-time booster, the revive clocks, the clock text and the quick-win
// rule of the computer quest.
#include <string>

#include "engine/base/Math.h"

namespace CountdownRules {

// Seconds left at which the clock turns red and the hurry shout plays.
constexpr float HurryTime = 30;
// The clock blends from red to green over this many seconds above HurryTime.
constexpr float BlendSpan = 3;
// The booster adds this much, never past the full clock.
constexpr float ExtendTime = 60;
// A computer broken sooner than this (wall clock) with enemies left asks for the kill-all.
constexpr float QuickWinTime = 40;

// The computer quest's clock: 210 s less 30 s a win, at least 60 s.
float DestroyPCMaxTime(int wins);
// The kill quest's clock: 180 s less 30 s a win, at least 60 s.
float KillDuration(int wins);
// Time left after the quest-time booster.
float Extended(float timeLeft, float fullTime);
// The kill quest's time left after a revive: half the clock when at most half was left,
// otherwise the full clock.
float KillReviveTime(float timeLeft, float duration);
// Green above 33 s, the blend of red towards green from 30 to 33 s, red at 30 s and below.
engine::Color ClockColor(float timeLeft);
// "mm:ss" of the whole seconds left (never below "00:00").
std::string ClockText(float timeLeft);
// A bot of the level being played is still alive.
bool EnemyLeft();
// True when the broken computer asks for the kill-all first instead of winning at once.
bool IsKillAllMode(float wallSecondsSinceInit, bool enemyLeft);
// "DEFEAT n ENEMIES IN d SECONDS".
std::string KillMissionText(int enemiesLeft, float duration);

}  // namespace CountdownRules
