/*
 * Turns moments of play into named events and hands them to the device's analytics service found
 * in the registry. The Log methods and SetUserProperty check Ready first and return without effect
 * while it is false. The once-only events then read their preference flag, send, and write the
 * flag, in that order. Install connects the sound manager's footstep callback to the joystick
 * event, so that one needs no caller in the game code.
 */
#include "services/Analytics.h"

#include <cstdlib>

#include "core/sound/SoundManager.h"
#include "engine/device/Analytics.h"
#include "engine/device/Registry.h"
#include "engine/store/PlayerPrefs.h"
#include "services/GameService.h"

namespace {

// These strings are storage keys: if one changes, flags already saved under the old spelling read
// as 0 and the event goes out again.
constexpr std::string_view kFirstUseJoystick = "first_use_joystik";
constexpr std::string_view kCollectKeyTheFirst = "collect_key_the_first";
constexpr std::string_view kCollectKeyTheSecond = "collect_key_the_second";
constexpr std::string_view kCollectRainBowTheSecond = "collect_rain_bow_the_second";

engine::device::IAnalytics& Service() {
    return engine::device::Registry::Get<engine::device::IAnalytics>();
}

void Send(std::string_view name, const engine::device::AnalyticsParameters& parameters = {}) {
    Service().LogEvent(name, parameters);
}

// An absent key reads as 0, so a flag that was never written means "not sent yet".
bool FlagSet(std::string_view key) {
    return engine::PlayerPrefs::GetInt(key, 0) != 0;
}

}  // namespace

// The sound manager's first footstep loop is the first use of the joystick.
void Analytics::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    SoundManager::FootStepStarted() = [] { Analytics::LogFirstLogJoystick(); };
}

bool Analytics::Ready() {
    GameService* service = GameService::Instance();
    // GameService raises this flag before it sets its own user properties, so those calls already
    // pass.
    return service != nullptr && service->ServiceInitialized;
}

std::string Analytics::FormatLevel(int lvl) {
    // Widened before taking the absolute value, because that of the lowest int does not fit in an
    // int. 7 gives "007", 1234 stays "1234", and -7 gives "-007" since the sign is added after the
    // padding.
    std::string digits = std::to_string(std::llabs(static_cast<long long>(lvl)));
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return lvl < 0 ? "-" + digits : digits;
}

void Analytics::LogTapToPlay() {
    if (!Ready()) return;
    Send("tap_to_play");
}

void Analytics::LogFirstLogJoystick() {
    if (!Ready()) return;
    if (FlagSet(kFirstUseJoystick)) return;
    Send("first_use_joystik");
    engine::PlayerPrefs::SetInt(kFirstUseJoystick, 1);
}

void Analytics::LogEndGameWin(int lvl) {
    if (!Ready()) return;
    Send("level_win_" + FormatLevel(lvl));
}

void Analytics::LogEndGameLose(int lvl) {
    if (!Ready()) return;
    Send("level_lose_" + FormatLevel(lvl));
}

void Analytics::LogLevelCollectRainBowTheFirst(int lvl) {
    if (!Ready()) return;
    // The flag is shared with the first key event, so whichever of the two is sent first silences
    // the other.
    if (FlagSet(kCollectKeyTheFirst)) return;
    // The level is written without padding here: level 7 ends in "_lvl_7", while a win is
    // "level_win_007".
    Send("collect_rain_bow_first_lvl_" + std::to_string(lvl));
    engine::PlayerPrefs::SetInt(kCollectKeyTheFirst, 1);
}

void Analytics::LogLevelCollectRainBowTheSecond(int lvl) {
    if (!Ready()) return;
    // Needs the shared first flag, which a first key event sets as well. A call that comes too
    // early leaves its own flag clear, so a later one can still send.
    if (FlagSet(kCollectRainBowTheSecond) || !FlagSet(kCollectKeyTheFirst)) return;
    Send("collect_rain_bow_second_lvl_" + std::to_string(lvl));
    engine::PlayerPrefs::SetInt(kCollectRainBowTheSecond, 1);
}

void Analytics::LogEventWatchVideo(std::string_view name) {
    if (!Ready()) return;
    Send("event_watch_video", {{"watch_video", std::string(name)}});
}

void Analytics::LogEventByName(std::string_view name) {
    if (!Ready()) return;
    Send(name);
}

void Analytics::SetUserProperty(std::string_view key, std::string_view value) {
    if (!Ready()) return;
    Service().SetUserProperty(key, value);
}

void Analytics::LogCollectCoinLevel1(int value) {
    if (!Ready()) return;
    Send("collect_coin_lvl_1", {{"coin", value}});
}

void Analytics::LogTimeWinLevel1(int value) {
    if (!Ready()) return;
    Send("time_win_level_1", {{"time", value}});
}

void Analytics::LogTimeLoseLevel1(int value) {
    if (!Ready()) return;
    Send("time_lose_level_1", {{"time", value}});
}

void Analytics::LogLevelCollectKeyTheFirst(int lvl) {
    if (!Ready()) return;
    if (FlagSet(kCollectKeyTheFirst)) return;
    Send("collect_key_first_lvl_" + std::to_string(lvl));
    engine::PlayerPrefs::SetInt(kCollectKeyTheFirst, 1);
}

void Analytics::LogLevelCollectKeyTheSecond(int lvl) {
    if (!Ready()) return;
    // Sends once, and not before the first flag is set; an early call changes nothing.
    if (FlagSet(kCollectKeyTheSecond) || !FlagSet(kCollectKeyTheFirst)) return;
    Send("collect_key_second_lvl_" + std::to_string(lvl));
    engine::PlayerPrefs::SetInt(kCollectKeyTheSecond, 1);
}
