#pragma once
// Analytics events.
// For now the three the match flow sends, remembered only; the analytics feature replaces it.
class Analytics {
  public:
    static void LogTapToPlay() { ++tapToPlayCount; }
    static void LogEndGameWin(int lvl) { lastWinLevel = lvl; }
    static void LogEndGameLose(int lvl) { lastLoseLevel = lvl; }

    static inline int tapToPlayCount = 0;
    static inline int lastWinLevel = -1;
    static inline int lastLoseLevel = -1;
};
