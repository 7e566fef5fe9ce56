#pragma once
// What the reward popups share: the icons of a reward, paying gold and keys through the
// player's profile, and asking for a rewarded video with the usual "No Video!" and
// "No Internet!" answers.
#include <functional>
#include <string>
#include <string_view>

#include "core/data/RewardEndGame.h"

class Profile;
class UiController;

namespace rewardpayout {

// The coin icon of the icon asset; none without player data.
std::string CoinIcon();
// The item's own icon by its kind (hat, skin, pet or skill; COIN gives the coin icon).
std::string ItemIcon(const RewardEndGame& reward);
// Whether the player owns the reward's item (COIN and skin 0 always count as owned).
bool IsOwned(const RewardEndGame& reward);
// The game manager's profile, or one of this module's own while there is no game manager
// (screens shown before or without a match).
Profile& CurrentProfile();
void AddGold(int amount, std::string_view label);
// The game manager's screens, else the first screen controller found (none: null).
UiController* Ui();
// Asks for a rewarded video for `placement`; onReward is paid later with the amount. The
// one-line dialog tells the player when no video or no network is there.
void ShowRewardVideo(std::string_view placement, std::function<void(int)> onReward);

}  // namespace rewardpayout
