#include "core/hub/Yielders.h"

#include <cmath>

std::unordered_map<float, engine::WaitForSeconds>& Yielders::TimeInterval() {
    static std::unordered_map<float, engine::WaitForSeconds> timeInterval = [] {
        std::unordered_map<float, engine::WaitForSeconds> m;
        m.reserve(32);
        return m;
    }();
    return timeInterval;
}

float Yielders::Round(float seconds) {
    // A duration that is not a number would never find its own entry again; it waits no time.
    if (std::isnan(seconds)) return 0.f;
    if (std::isinf(seconds)) return seconds;
    // In double precision, to the nearest hundredth, halves to the even neighbour (the default
    // rounding mode of nearbyint).
    double hundredths = std::nearbyint(static_cast<double>(seconds) * 100.0);
    float rounded = static_cast<float>(hundredths / 100.0);
    return rounded + 0.f;  // -0 and +0 are one key
}

const engine::WaitForSeconds& Yielders::Get(float seconds) {
    float key = Round(seconds);
    auto& map = TimeInterval();
    auto it = map.find(key);
    if (it == map.end()) it = map.emplace(key, engine::WaitForSeconds{key}).first;
    return it->second;
}
