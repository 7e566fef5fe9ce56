#pragma once
// Lays the letter quest's letters on the level: each letter a copy of the data's letter
// pick-up wearing that letter's picture, spread over the navigation mesh away from the
// elevator doors and from each other.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"

class ILevel;
class LetterData;
namespace engine {
class GameObject;
}

class LetterSpawner {
  public:
    // The data in use (the letter quest sets it at its start).
    static inline engine::Ref<LetterData> data;

    // Shader properties that carry a letter's picture.
    static constexpr const char* BaseMapProperty = "_BaseMap";
    static constexpr const char* MainTexProperty = "_MainTex";
    // Letters keep this far from the doors and from each other, and a single letter this far
    // from the player, where the map leaves room; otherwise the farthest of the places tried.
    static constexpr float LetterDistance = 25;
    static constexpr float SingleLetterDistance = 50;
    static constexpr int PlaceTries = 24;

    // One letter per character of `word`, in word order, as children of the level.
    static std::vector<engine::GameObject*> SpawnString(const std::string& word);
    // One letter at a random place on the map, at least 50 m from the player where the map
    // allows it.
    static engine::GameObject* Spawn(char symbol);
    // Puts the picture of `symbol` on every mesh renderer of `letter`.
    static void Dress(engine::GameObject* letter, char symbol);

  private:
    static engine::GameObject* Create(char symbol, const engine::Vec3& at);
    // A random mesh point at least `distance` from every point of `keepAway`, or the one
    // farthest from them of the places tried; nothing when the mesh offers none.
    static std::optional<engine::Vec3> Place(ILevel& level, const std::vector<engine::Vec3>& keepAway,
                                             float distance);
};
