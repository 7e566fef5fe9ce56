/*
 * Builds and reads time texts, tells whether a stored date lies on an earlier day, and draws a
 * gold reward. CheckNewDay depends on ParseDateTime, which checks the layout, then the digits,
 * then the calendar ranges, and writes its result only after all three pass.
 */
#include "core/helpers/Helper.h"

#include <cstdio>

#include "engine/base/Random.h"

namespace {
// Zero-padded to two digits below 10, as the time texts show them.
std::string TwoDigits(int v) {
    return v < 10 ? "0" + std::to_string(v) : std::to_string(v);
}

bool IsLeap(int y) {
    // Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, because it indexes the table directly.
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Reads `count` decimal digits at `at`; no sign, no spaces, no locale.
bool Digits(std::string_view text, size_t at, size_t count, int& out) {
    if (at + count > text.size()) return false;
    int v = 0;
    for (size_t i = at; i < at + count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        // Callers here ask for at most four digits, so v never passes 9999 and cannot overflow.
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}
}  // namespace

std::string Helper::FormatTime(int minute, int second, bool isSpaceSpecial) {
    std::string m = TwoDigits(minute);
    std::string s = TwoDigits(second);
    return isSpaceSpecial ? m + "M " + s + "S" : m + ":" + s;
}

std::string Helper::FormatTimeIgnorSecond(int hour, int minute, bool isSpaceSpecial) {
    std::string h = TwoDigits(hour);
    std::string m = TwoDigits(minute);
    return isSpaceSpecial ? h + "H " + m + "M" : h + ":" + m;
}

int Helper::GetRandomGoldReward() {
    return engine::Random::Range(100, 250);
}

bool Helper::CheckNewDay(std::string_view stringTimeCheck, bool /*isUnbiasedTime*/) {
    if (stringTimeCheck.empty()) return true;
    engine::DateTime stored;
    if (!ParseDateTime(stringTimeCheck, stored)) return true;
    // Counting starts at the stored date's midnight, not at its time of day. A text of "2026-03-09
    // 23:50:00" therefore gives true from 2026-03-10 00:00:00 on, ten minutes later.
    engine::DateTime midnight = stored;
    midnight.hour = midnight.minute = midnight.second = 0;
    int64_t elapsed = engine::WallClock::NowLocalSeconds() - midnight.ToLocalSeconds();
    // A stored date in the future makes elapsed negative, which gives false.
    return elapsed >= 24 * 60 * 60;
}

std::string Helper::FormatDateTime(const engine::DateTime& t) {
    // The form takes 19 characters plus the terminator for a four-digit year; snprintf cuts longer
    // text at the buffer's end.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

bool Helper::ParseDateTime(std::string_view text, engine::DateTime& out) {
    // yyyy-MM-dd HH:mm:ss
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return false;
    engine::DateTime t;
    if (!Digits(text, 0, 4, t.year) || !Digits(text, 5, 2, t.month) || !Digits(text, 8, 2, t.day) ||
        !Digits(text, 11, 2, t.hour) || !Digits(text, 14, 2, t.minute) || !Digits(text, 17, 2, t.second))
        return false;
    // The month test must come before DaysInMonth, since the short-circuit keeps a month such as
    // 13 away from the table.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59)
        return false;
    // The trip through seconds fills the fields the text does not carry, such as the day of the
    // week.
    out = engine::DateTime::FromLocalSeconds(t.ToLocalSeconds());
    return true;
}
