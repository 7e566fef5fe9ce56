#pragma once
// The letter quest's words and letter pictures (a data asset). The pictures run from "a" on:
// the picture of a character c is textures[c - 'a']. The word pool lives with the asset for
// the run and serves every word in list order, then starts again.
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Content.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

class LetterData : public engine::DataAsset {
  public:
    // One picture per letter, from "a".
    std::vector<engine::Ref<engine::Texture>> textures;
    // The letter pick-up (a collectible of kind Letter).
    engine::Ref<engine::GameObject> LetterPrefab;
    // The words, lower case (shown upper case).
    std::vector<std::string> mission;
    // Word indices still to serve; refilled with every index when empty. Never saved.
    std::vector<int> excludeMission;
    // The elevator door positions that letters keep away from.
    std::vector<engine::Vec3> elevDoorPoses;

    // The picture of `symbol` (either case); null, with a log line, for a character outside
    // the pictures.
    engine::Texture* GetTexture(char symbol) const;
    // The next word of the pool; empty, with a log line, when the asset has no words.
    std::string GetRandomMission();

    void Reflect(engine::Reflector& r) override;
};
