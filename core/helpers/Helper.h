#pragma once
// Shared key and placement names, time texts and date checks.
//
// Dates kept as text (the lucky wheel's spin times) are written and read in one fixed
// local-time form, "yyyy-MM-dd HH:mm:ss", whatever the locale of the process, so a date
// written under one locale reads the same under any other.
#include <limits>
#include <string>
#include <string_view>

#include "engine/time/WallClock.h"

class Helper {
  public:
    // ---- preference-store keys ----
    static constexpr std::string_view DataLevel = "DataLevel";
    static constexpr std::string_view DataMaxLevelReached = "DataMaxLevelReached";
    static constexpr std::string_view Stats = "Stats";
    static constexpr std::string_view DataTypeSkin = "DataTypeSkin";
    static constexpr std::string_view DataEquipSkin = "DataEquipSkin";
    static constexpr std::string_view DataNumberWatchVideo = "DataNumberWatchVideo";
    static constexpr std::string_view GOLD = "GOLD";
    static constexpr std::string_view KEY = "KEY";
    static constexpr std::string_view CurrentRewardEndGame = "CurrentRewardEndGame";
    static constexpr std::string_view ProcessReceiveEndGame = "ProcessReceiveEndGame";
    static constexpr std::string_view SoundSetting = "SoundSetting";
    static constexpr std::string_view MusicSetting = "MusicSetting";
    static constexpr std::string_view DataTypeHat = "DataTypeHat";
    static constexpr std::string_view DataTypePet = "DataTypePet";
    static constexpr std::string_view DataEquipHat = "DataEquipHat";
    static constexpr std::string_view DataEquipPet = "DataEquipPet";
    static constexpr std::string_view DragonTextureIndexes = "DragonTextureIndexes";
    static constexpr std::string_view CyclopsTextureIndexes = "CyclopsTextureIndexes";

    // ---- resource paths ----
    static constexpr std::string_view Path_Lucky_Wheel = "UI/LuckyWheel";
    static constexpr std::string_view Path_Shop_Skin = "UI/ShopCharacter";

    // ---- rewarded-video placements ----
    static constexpr std::string_view video_shop_hat = "video_shop_hat";
    static constexpr std::string_view video_shop_skin = "video_shop_skin";
    static constexpr std::string_view video_shop_pet = "video_shop_pet";
    static constexpr std::string_view video_reward_end_game = "video_reward_end_game";
    static constexpr std::string_view video_reward_chest_key = "video_reward_chest_key";
    static constexpr std::string_view video_reward_lucky_wheel = "video_reward_lucky_wheel";
    static constexpr std::string_view video_reward_revive = "video_reward_revive";
    static constexpr std::string_view video_reward_x3_gold_end_game = "video_x3_gold_end_game";
    static constexpr std::string_view video_reward_choose_role = "video_reward_choose_role";
    static constexpr std::string_view video_reward_gift_box = "video_reward_gift_box";
    // {0} is the stat's type.
    static constexpr std::string_view video_reward_upgrade = "video_reward_upgrade_{0}";

    // "05:07", or "05M 07S" with isSpaceSpecial.
    static std::string FormatTime(int minute, int second, bool isSpaceSpecial);
    // "02:05", or "02H 05M" with isSpaceSpecial.
    static std::string FormatTimeIgnorSecond(int hour, int minute, bool isSpaceSpecial);
    // 100 to 249 gold, uniformly.
    static int GetRandomGoldReward();

    // True when the text is empty or not a date, or when at least one whole day has passed
    // from the midnight that begins its date to the current local time. isUnbiasedTime has
    // no effect.
    static bool CheckNewDay(std::string_view stringTimeCheck, bool isUnbiasedTime = false);

    // The fixed text form of a local date and time: "2026-03-09 07:05:00".
    static std::string FormatDateTime(const engine::DateTime& time);
    // Reads exactly that form; false (and `out` untouched) for anything else.
    static bool ParseDateTime(std::string_view text, engine::DateTime& out);

    // a + b held at the int range's ends instead of wrapping round (counters: gold, keys,
    // the displayed level).
    static int SaturatingAdd(int a, int b) {
        long long sum = static_cast<long long>(a) + b;
        if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(sum);
    }
};
