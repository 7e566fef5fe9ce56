#pragma once
// What both role popups do with an offer: its button's run-time listeners replaced by one that
// chooses it, and the rewarded video that pays for it.
#include <functional>

#include "interface/match/RoleChooserItem.h"

namespace RoleOffer {

// Removes the listeners added at run time to the offer's button and adds `choose`.
void Bind(RoleChooserItem& item, std::function<void()> choose);
// Asks for a rewarded video on "video_reward_choose_role"; "No Video!" or "No Internet!" when
// none can show. `onRewarded` runs when the video pays (its amount is ignored), unless
// `owner` is gone by then.
void RequestVideo(engine::Component* owner, std::function<void()> onRewarded);

}  // namespace RoleOffer
