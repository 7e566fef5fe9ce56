#pragma once
// The NextBot role's face pictures, in shop id order (content paths). While the player uses a
// face picture of their own, it is appended as the last entry (see SaveSystem), so it is
// reachable by index like the others.
//
// For now only the face list: the face dealing and the game manager's reference to the asset
// come with the NextBot face. Until then the game's asset is the one at DefaultPath.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Content.h"

class NextBotData : public engine::DataAsset {
  public:
    static constexpr std::string_view DefaultPath = "Data/NextBotData";

    std::vector<std::string> images;

    void Reflect(engine::Reflector& r) override;

    // The asset at DefaultPath; null (logged) when the content has none.
    static NextBotData* Default();
};
