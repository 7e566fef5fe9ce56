/*
 * Decides when the next gift opens from a saved count and three saved times. Instance loads a
 * separate copy on each call, so IsAvailable and Open should run on the same object: the first may
 * reset the count that the second uses to choose which time to store.
 */
#include "core/data/DailyGift.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/WallClock.h"

DailyGift DailyGift::Instance() {
    std::string text = engine::PlayerPrefs::GetString(Key, "");
    DailyGift gift;
    if (text.size() <= 2) return gift;
    if (!engine::FromJsonText(text, gift)) {
        engine::Log::Warning("DailyGift: the saved record is not readable (\"", text,
                             "\"); a new cycle starts");
        // A fresh record is returned because the failed read may have filled part of gift.
        return DailyGift{};
    }
    return gift;
}

int64_t DailyGift::SecondsSince(const SerializeDateTime& time) {
    return engine::WallClock::NowLocalSeconds() - time.ToDatetime().ToLocalSeconds();
}

bool DailyGift::IsAvailable() {
    switch (OpenTime) {
        case 0:
            return true;
        case 1:
            // The cycle check comes first: 400 seconds after the first gift the second is due, but
            // after 90000 seconds the count returns to 0 and a first gift is due instead.
            if (SecondsSince(firstOpen) >= CycleLength) {
                OpenTime = 0;
                return true;
            }
            return SecondsSince(firstOpen) >= SecondGiftAfter;
        case 2:
            if (SecondsSince(secondOpen) >= CycleLength) {
                OpenTime = 0;
                return true;
            }
            return SecondsSince(secondOpen) >= ThirdGiftAfter;
        default:
            if (SecondsSince(secondOpen) >= CycleLength) {
                OpenTime = 0;
                return true;
            }
            return SecondsSince(thirdOpen) >= CycleLength;
    }
}

void DailyGift::Open() {
    // Availability is not checked here; the caller has to do that first.
    const SerializeDateTime now(engine::WallClock::Now());
    switch (OpenTime) {
        case 0:
            firstOpen = now;
            break;
        case 1:
            secondOpen = now;
            break;
        case 2:
            thirdOpen = now;
            break;
        default:
            // A damaged count: this gift starts a new cycle (with its time, or the next check
            // would find the old first gift a day past and give another at once).
            firstOpen = now;
            OpenTime = 1;
            Save();
            return;
    }
    ++OpenTime;
    Save();
}

int DailyGift::TimeToNextOpen() const {
    int64_t left = 0;
    switch (OpenTime) {
        case 0:
            return 0;
        case 1:
            left = SecondGiftAfter - SecondsSince(firstOpen);
            break;
        case 2:
            left = ThirdGiftAfter - SecondsSince(secondOpen);
            break;
        default:
            left = CycleLength - SecondsSince(secondOpen);
            break;
    }
    // The clamp comes before the narrowing to int. A gift already due gives 0, and a clock set far
    // back cannot overflow the result.
    return static_cast<int>(std::clamp<int64_t>(left, 0, 1000000000));
}

void DailyGift::Save() const {
    engine::PlayerPrefs::SetString(Key, engine::ToJsonText(*this));
}

std::string DailyGift::FormatCountdown(int s) {
    // 3725 seconds gives "1h 2m": the remainder of 125 seconds holds 2 full minutes, and the last
    // 5 seconds are dropped.
    if (s >= 3600) return std::to_string(s / 3600) + "h " + std::to_string(s % 3600 / 60) + "m";
    if (s >= 60) return std::to_string(s / 60) + "m " + std::to_string(s % 60) + "s";
    return std::to_string(s) + "s";
}
