#pragma once
// The outcome of a match; also a sound id (the result sound).
enum class LevelResult {
    NotDecided = 0,
    Win = 1,
    Lose = 2,
};
