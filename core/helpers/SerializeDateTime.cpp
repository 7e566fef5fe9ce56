/*
 * Converts between the engine's date and a plain record of six numbers. Saved fields may hold
 * anything, so ToDatetime runs IsValid first and converts only a real calendar time.
 */
#include "core/helpers/SerializeDateTime.h"

#include "engine/base/Log.h"

namespace {
bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}
}  // namespace

SerializeDateTime::SerializeDateTime(const engine::DateTime& dt)
    : day(dt.day), month(dt.month), year(dt.year), second(dt.second), minute(dt.minute), hour(dt.hour) {}

bool SerializeDateTime::IsValid() const {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    // The line above has already limited the month, which DaysInMonth uses as an index. 29
    // February passes for 2024 and fails for 2023.
    if (day < 1 || day > DaysInMonth(year, month)) return false;
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

engine::DateTime SerializeDateTime::ToDatetime() const {
    if (!IsValid()) {
        // ToString does no check of its own, so the log shows the rejected fields as they are.
        engine::Log::Warning("SerializeDateTime: not a calendar time (", ToString(),
                             "); using 1970-01-01 00:00:00");
        return engine::DateTime::FromLocalSeconds(0);
    }
    engine::DateTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    // Fills the day of the year and of the week.
    return engine::DateTime::FromLocalSeconds(t.ToLocalSeconds());
}

std::string SerializeDateTime::ToString() const {
    return engine::ToJsonText(*this);
}
