#pragma once
// The daily gift: up to three gold gifts a cycle, the first at once, the second 5 minutes
// after it, the third 10 minutes after the second; the next cycle opens 24 hours after the
// second gift. Kept under "DailyGift" as the JSON text
//   {"firstOpen":{...},"secondOpen":{...},"thirdOpen":{...},"OpenTime":2}
// (the times are local SerializeDateTime records; OpenTime counts the gifts of this cycle).
//
// A saved text of 2 characters or fewer is no record; a longer text that is not the record
// gives a new record with a log line, and the bad text stays until the next Open saves.
#include <cstdint>
#include <string_view>

#include "core/helpers/SerializeDateTime.h"
#include "engine/base/Reflect.h"

struct DailyGift {
    static constexpr std::string_view Key = "DailyGift";
    static constexpr int SecondGiftAfter = 300;
    static constexpr int ThirdGiftAfter = 600;
    static constexpr int CycleLength = 86400;

    SerializeDateTime firstOpen;
    SerializeDateTime secondOpen;
    SerializeDateTime thirdOpen;
    int OpenTime = 0;

    // The saved record, read anew on each call.
    static DailyGift Instance();

    // Whether a gift can be opened now. May start a new cycle (OpenTime 0) in this object;
    // that is saved with the next Save.
    bool IsAvailable();
    // Takes the gift: stores the time of this gift (first, second or third) and saves.
    void Open();
    // Seconds until the next gift: after the third, until the next cycle opens (24 hours after
    // the second gift), so the countdown ends as the gift shows "Free!". 0 .. 1000000000.
    int TimeToNextOpen() const;
    void Save() const;

    // The countdown text: "1h 2m" from an hour on, "2m 5s" from a minute on, else "42s".
    static std::string FormatCountdown(int seconds);

    void Reflect(engine::Reflector& r) {
        r.Field("firstOpen", firstOpen);
        r.Field("secondOpen", secondOpen);
        r.Field("thirdOpen", thirdOpen);
        r.Field("OpenTime", OpenTime);
    }

  private:
    // Seconds from a stored time to now.
    static int64_t SecondsSince(const SerializeDateTime& time);
};
