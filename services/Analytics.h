#pragma once
// The game's analytics events and user properties. Every call goes to the analytics service
// only once GameService has started the services (ServiceInitialized); before that, or when
// the services are unavailable, it is dropped. A dropped call leaves its once-only flag as it
// was, so the event still goes out the first time the services are up.
//
// Once-only flags are preference-store ints (0 absent, 1 sent): "first_use_joystik",
// "collect_key_the_first" (shared by the first key and the first rainbow event),
// "collect_key_the_second" and "collect_rain_bow_the_second".
#include <string>
#include <string_view>

class Analytics {
  public:
    // Links the sound manager's first footstep to its event; the services' registration calls it (again does
    // nothing).
    static void Install();
    static void LogTapToPlay();
    static void LogFirstLogJoystick();
    // "level_win_007": the level with at least three digits.
    static void LogEndGameWin(int lvl);
    static void LogEndGameLose(int lvl);
    static void LogLevelCollectRainBowTheFirst(int lvl);
    static void LogLevelCollectRainBowTheSecond(int lvl);
    // A rewarded video paid for the placement.
    static void LogEventWatchVideo(std::string_view name);
    static void LogEventByName(std::string_view name);
    static void SetUserProperty(std::string_view key, std::string_view value);
    static void LogCollectCoinLevel1(int value);
    static void LogTimeWinLevel1(int value);
    static void LogTimeLoseLevel1(int value);
    static void LogLevelCollectKeyTheFirst(int lvl);
    static void LogLevelCollectKeyTheSecond(int lvl);

    // The level as the event names write it: at least three digits, never cut.
    static std::string FormatLevel(int lvl);

  private:
    // The services have started.
    static bool Ready();
};
