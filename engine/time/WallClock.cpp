/*
 * Gives the local date and time, either from the system or from a chosen start plus the time the
 * frame clock has advanced since. Both modes produce seconds since 1970 in local time, which
 * DateTime turns into calendar fields and back. The mode and the jumps live in one shared
 * WallState. StartAt records the current reading of Time's clock, so the clock has to be set
 * before StartAt is called.
 */
#include "engine/time/WallClock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/time/Time.h"

namespace engine {
namespace {
struct WallState {
    bool fixed = false;
    int64_t start = 0;  // local seconds at clockAtStart
    double clockAtStart = 0;
    double jumped = 0;
};
WallState& W() {
    static WallState s;
    return s;
}

// Days from civil date (Howard Hinnant's algorithm), no time zone involved.
int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last. January 1970 becomes month 10 of
    // year 1969.
    y -= m <= 2;
    // Eras are 400 years of 146097 days. Shifting negative years by 399 makes the division round
    // down.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March is month 0 here, and (153 * month + 2) / 5 gives the days before it: 0, 31, 61 and so
    // on.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era 4 and day 135080 within it add up to 719468, so the result is 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Taking out the leap days first makes 365 divide evenly into years: day 135080 becomes
    // 134991, which gives year 369 of the era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}
}  // namespace

int64_t DateTime::ToLocalSeconds() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
           hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromLocalSeconds(int64_t s) {
    DateTime t;
    // Rounds down for times before 1970 so that the remainder stays in 0..86399: -1 gives day -1
    // and 23:59:59.
    int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    int64_t rem = s - days * 86400;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem % 3600 / 60);
    t.second = static_cast<int>(rem % 60);
    t.dayOfYear = static_cast<int>(days - DaysFromCivil(t.year, 1, 1)) + 1;
    // Adding 11 keeps the sum positive for negative days and puts day 0 on 4; day -1 gives 3, a
    // Wednesday.
    t.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    return t;
}

bool DateTime::Parse(std::string_view text, DateTime& out) {
    std::string s(text);
    int y, mo, d, h = 0, mi = 0, se = 0;
    char sep = 0;
    int n = std::sscanf(s.c_str(), "%d-%d-%d%c%d:%d:%d", &y, &mo, &d, &sep, &h, &mi, &se);
    // Three fields are a date alone, six are a time without seconds, seven are a full time. An
    // hour without minutes is refused.
    if (n != 3 && n < 6) return false;
    if (n >= 4 && sep != 'T' && sep != ' ') return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || se < 0 || se > 60)
        return false;
    DateTime t;
    t.year = y;
    t.month = mo;
    t.day = d;
    t.hour = h;
    t.minute = mi;
    t.second = se;
    // The round trip also fills in the day of year and of week, and carries a second of 60 over:
    // 12:00:60 becomes 12:01:00.
    DateTime normal = FromLocalSeconds(t.ToLocalSeconds());
    // A day the month does not have (February 30) would roll over into the next month.
    if (normal.year != y || normal.month != mo || normal.day != d) return false;
    out = normal;
    return true;
}

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

int64_t WallClock::NowLocalSeconds() {
    WallState& w = W();
    if (w.fixed) {
        double elapsed = Time::GetClock().Seconds() - w.clockAtStart + w.jumped;
        // Stepped time is a sum of many 1/60 s steps and lands a hair under whole seconds
        // (2400 steps read 39.99999...); a tolerance keeps 40 s of frames at 40 s of wall clock.
        return w.start + static_cast<int64_t>(std::floor(elapsed + 1e-6));
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Adding the zone's offset from UTC turns the system time into local seconds. Part seconds of
    // a jump are dropped.
    return static_cast<int64_t>(now) + local.tm_gmtoff + static_cast<int64_t>(w.jumped);
}

DateTime WallClock::Now() {
    return DateTime::FromLocalSeconds(NowLocalSeconds());
}

void WallClock::StartAt(const DateTime& start) {
    WallState& w = W();
    w.fixed = true;
    w.start = start.ToLocalSeconds();
    w.clockAtStart = Time::GetClock().Seconds();
    w.jumped = 0;
}
void WallClock::UseSystem() {
    W() = WallState{};
}
void WallClock::Jump(double seconds) {
    W().jumped += seconds;
}
bool WallClock::IsFixed() {
    return W().fixed;
}

}  // namespace engine
