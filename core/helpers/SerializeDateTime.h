#pragma once
// A calendar time as a plain saved record (day, month, year, second, minute, hour). It
// carries no time zone: it is made from local time and turned back into local time.
#include <string>

#include "engine/base/Reflect.h"
#include "engine/time/WallClock.h"

struct SerializeDateTime {
    int day = 1;
    int month = 1;
    int year = 1970;
    int second = 0;
    int minute = 0;
    int hour = 0;

    SerializeDateTime() = default;
    // Copies the date and time of dt (to the second).
    explicit SerializeDateTime(const engine::DateTime& dt);

    // The local date and time. A record whose fields do not make a calendar time (a damaged
    // saved text) gives 1970-01-01 00:00:00, logged: a time long past, never one ahead.
    engine::DateTime ToDatetime() const;
    // The record's JSON text.
    std::string ToString() const;
    bool IsValid() const;

    void Reflect(engine::Reflector& r) {
        r.Field("day", day);
        r.Field("month", month);
        r.Field("year", year);
        r.Field("second", second);
        r.Field("minute", minute);
        r.Field("hour", hour);
    }
};
