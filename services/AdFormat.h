#pragma once
// The ad formats the revenue sums are kept by.
#include <string>

enum class AdFormat { interstitial = 0, video_rewarded = 1, banner = 2 };

inline std::string AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::interstitial:
            return "interstitial";
        case AdFormat::video_rewarded:
            return "video_rewarded";
        case AdFormat::banner:
            return "banner";
    }
    return "unknown";
}
