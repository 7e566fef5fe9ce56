#pragma once
// The app-open advertisement.
// For now its load, counted only; the app-open feature replaces it (the game shows no
// app-open advertisement).
class AppOpenAdManager {
  public:
    static void LoadAd() { ++loadCount; }

    static inline int loadCount = 0;
};
