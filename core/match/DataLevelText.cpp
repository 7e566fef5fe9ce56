#include "core/match/DataLevelText.h"

namespace {
const char* TrackName(LevelType type) {
    switch (type) {
        case LevelType::Bonus:
            return "Bonus";
        case LevelType::Tutorial:
            return "Tutorial";
        case LevelType::NormalLevel:
            return "NormalLevel";
    }
    return "Unknown";
}
}  // namespace

std::string ToString(const DataLevel& data) {
    return "level: " + std::to_string(data.level) + ", levelType: " + TrackName(data.levelType) +
           ", levelCountToBonus: " + std::to_string(data.levelCountToBonus) +
           ", bonusStepInterstitialIndex: " + std::to_string(data.bonusStepInterstitialIndex) +
           ", bonusLevelIndex: " + std::to_string(data.bonusLevelIndex) +
           ", displayLevel: " + std::to_string(data.displayLevel) +
           ", isKeyCollected: " + (data.isKeyCollected ? "True" : "False");
}
