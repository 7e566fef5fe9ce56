#pragma once
// Chooses, saves and shows a level's side quest.
// For now its two calls from the match flow, counted only; the side-quest feature replaces it.
class SideQuestManager {
  public:
    static void DelayInit() { ++delayInitCount; }
    static void Hide() { ++hideCount; }

    static inline int delayInitCount = 0;
    static inline int hideCount = 0;
};
