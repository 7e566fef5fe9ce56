#pragma once
// Lays the letter quest's letters on the level: each letter a copy of the data's letter
// pick-up wearing that letter's picture, spread over the navigation mesh away from the
// elevator doors and from each other.
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"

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
    // A single letter lies at least this far from the player.
    static constexpr float SingleLetterDistance = 50;

    // One letter per character of `word`, in word order, as children of the level. When the
    // mesh offers fewer places than letters, the last place found takes the rest (logged).
    static std::vector<engine::GameObject*> SpawnString(const std::string& word);
    // One letter at a random place on the map, at least 50 m from the player where the map
    // allows it.
    static engine::GameObject* Spawn(char symbol);
    // Puts the picture of `symbol` on every mesh renderer of `letter`.
    static void Dress(engine::GameObject* letter, char symbol);

  private:
    static engine::GameObject* Create(char symbol, const engine::Vec3& at);
};
