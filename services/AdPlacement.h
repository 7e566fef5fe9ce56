#pragma once
// The placement names of rewarded-video requests; each is also the "watch_video" parameter of
// the watched-video event.
#include <string>
#include <string_view>

namespace TovaskTeam::Sdk::Services::Ads {

struct AdPlacement {
    static constexpr std::string_view skip_quest = "skip_quest";
    static constexpr std::string_view video_quest_time = "video_quest_time";
    static constexpr std::string_view video_speed = "video_speed";
    static constexpr std::string_view video_invisible = "video_invisible";
    static constexpr std::string_view video_buff_magazine = "video_buff_magazine";
    static constexpr std::string_view video_vision = "video_vision";
    static constexpr std::string_view video_reward_revive = "video_reward_revive";
    static constexpr std::string_view video_x3_gold_end_game = "video_x3_gold_end_game";
    static constexpr std::string_view video_reward_end_game = "video_reward_end_game";
    static constexpr std::string_view video_reward_chest_key = "video_reward_chest_key";
    static constexpr std::string_view video_reward_choose_role = "video_reward_choose_role";
    // {0}: the name of the stat's type ("HP"); see Upgrade.
    static constexpr std::string_view video_reward_upgrade = "video_reward_upgrade_{0}";
    static constexpr std::string_view video_reward_gift_box = "video_reward_gift_box";
    static constexpr std::string_view video_shop_hat = "video_shop_hat";
    static constexpr std::string_view video_shop_pet = "video_shop_pet";
    static constexpr std::string_view video_shop_skin = "video_shop_skin";
    static constexpr std::string_view video_reward_lucky_wheel = "video_reward_lucky_wheel";

    // "video_reward_upgrade_HP" for the stat type name "HP".
    static std::string Upgrade(std::string_view statTypeName) {
        return "video_reward_upgrade_" + std::string(statTypeName);
    }
};

}  // namespace TovaskTeam::Sdk::Services::Ads
