#pragma once
// The local wall clock: date and time of day. The system clock in play; in headless runs it
// starts at --now, moves with the stepped real time, and a script can jump it ahead.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    int year = 2026, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int dayOfYear = 1;  // 1..366
    int dayOfWeek = 4;  // 0 Sunday .. 6 Saturday

    // Seconds since 1970-01-01 00:00 of this local time (no time zone applied).
    int64_t ToLocalSeconds() const;
    static DateTime FromLocalSeconds(int64_t seconds);
    // "YYYY-MM-DDTHH:MM:SS" (also accepts a space for T, and a date alone).
    static bool Parse(std::string_view text, DateTime& out);
    std::string ToString() const;
    auto operator<=>(const DateTime& o) const { return ToLocalSeconds() <=> o.ToLocalSeconds(); }
    bool operator==(const DateTime& o) const { return ToLocalSeconds() == o.ToLocalSeconds(); }
};

class WallClock {
  public:
    static DateTime Now();
    static int64_t NowLocalSeconds();
    // Fixed start for headless runs (relative to the frame clock's current reading).
    static void StartAt(const DateTime& start);
    // Back to the system clock.
    static void UseSystem();
    // Moves the clock ahead (scripts and tests).
    static void Jump(double seconds);
    static bool IsFixed();
};

}  // namespace engine
