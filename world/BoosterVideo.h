#pragma once
// The steps every booster button shares: ask for a rewarded video under the booster's
// placement and say why when none can play; the grant runs when the video pays, and only while
// the button still exists.
#include <functional>
#include <string_view>

#include "engine/scene/Component.h"

class Character;

namespace BoosterVideo {
// Asks for the video; `grant` runs when it pays, unless `button` is gone by then.
void Request(engine::Component* button, std::string_view placement, std::function<void()> grant);
// The level's player, or null with a log line naming the booster when there is none.
Character* PlayerOrLog(std::string_view booster);
}  // namespace BoosterVideo
