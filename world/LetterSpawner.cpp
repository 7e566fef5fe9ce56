/*
 * Places letter objects on the level and puts the right picture on each. SpawnString lays a whole
 * word and Spawn a single letter; both ask Place for a spot and pass it to Create, which
 * instantiates the template and lets Dress set the texture. The static data has to be set
 * beforehand, as without it no letter is made.
 */
#include "world/LetterSpawner.h"

#include <algorithm>
#include <limits>

#include "characters/Character.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "engine/base/Log.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "world/LetterData.h"

namespace {

ILevel* Level() {
    IGame* gm = IGame::Instance();
    return gm ? gm->ActiveLevel() : nullptr;
}

}  // namespace

void LetterSpawner::Dress(engine::GameObject* letter, char symbol) {
    LetterData* letters = data.get();
    engine::Texture* texture = letters ? letters->GetTexture(symbol) : nullptr;
    // A letter without a picture keeps the template's look and still lies on the level.
    if (!letter || !texture) return;
    for (engine::MeshRenderer* renderer : letter->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        engine::MaterialPropertyBlock block;
        // The block is read before it is changed, so other properties set on this renderer
        // survive. The texture goes into the renderer's own block and not into the material, which
        // letters from one template may share.
        renderer->GetPropertyBlock(block);
        block.SetTexture(BaseMapProperty, texture);
        block.SetTexture(MainTexProperty, texture);
        renderer->SetPropertyBlock(block);
    }
}

engine::GameObject* LetterSpawner::Create(char symbol, const engine::Vec3& at) {
    LetterData* letters = data.get();
    if (!letters || !letters->LetterPrefab) {
        engine::Log::Warning("letters: no letter data or letter template; the letter '", symbol,
                             "' is not laid");
        return nullptr;
    }
    ILevel* level = Level();
    engine::Component* manager = level ? level->LevelComponent() : nullptr;
    // Parented to the level's component when there is one; otherwise the letter is created without
    // a parent.
    engine::GameObject* letter = engine::Instantiate(letters->LetterPrefab.get(), at, engine::math::kIdentity,
                                                     manager ? manager->transform() : nullptr);
    Dress(letter, symbol);
    return letter;
}

// Tries random points and returns the first whose nearest neighbour in keepAway is far enough. If
// none is, the point with the widest gap wins: for a distance of 25 and gaps of 10, 18 and 12, the
// one with 18. The result is empty only if no try gave a point at all.
std::optional<engine::Vec3> LetterSpawner::Place(ILevel& level, const std::vector<engine::Vec3>& keepAway,
                                                 float distance) {
    std::optional<engine::Vec3> best;
    // Starts below any real distance, so that even a point with gap 0 is kept as a candidate.
    float bestGap = -1;
    for (int i = 0; i < PlaceTries; ++i) {
        std::optional<engine::Vec3> point = level.RandomMapPoint();
        if (!point) continue;
        // With nothing to keep away from, the gap stays at the maximum and the first point is
        // taken.
        float gap = std::numeric_limits<float>::max();
        for (const engine::Vec3& other : keepAway)
            gap = std::min(gap, glm::distance(*point, other));
        if (gap >= distance) return point;
        if (gap > bestGap) {
            bestGap = gap;
            best = point;
        }
    }
    return best;
}

// Returns one entry per character, in word order, or an empty list without data, level or word.
// The door positions are copied, so adding letters to the list leaves the asset unchanged.
std::vector<engine::GameObject*> LetterSpawner::SpawnString(const std::string& word) {
    std::vector<engine::GameObject*> out;
    LetterData* letters = data.get();
    ILevel* level = Level();
    if (!letters || !level || word.empty()) return out;
    // Each letter keeps away from the doors and the letters before it: 25 m where the map
    // leaves room, otherwise as far as the tries found.
    std::vector<engine::Vec3> taken = letters->elevDoorPoses;
    for (char symbol : word) {
        std::optional<engine::Vec3> at = Place(*level, taken, LetterDistance);
        if (!at) {
            engine::Log::Warning("letters: the level's mesh offers no place for the letter '", symbol, "'");
            // The level's own position stands in, so the word still gets all its letters.
            at = level->LevelComponent()->transform()->position();
        }
        // Added before the next turn, so that later letters keep their distance from this one.
        taken.push_back(*at);
        engine::GameObject* letter = Create(symbol, *at);
        // Named by word position ("Letter0" ...), for finding one on the level.
        if (letter) letter->setName("Letter" + std::to_string(out.size()));
        // A null goes in too: callers use the index as word position, and the next name is taken
        // from the list's size.
        out.push_back(letter);
    }
    return out;
}

// Keeps away from the player only, not from doors or other letters. Unlike SpawnString it has no
// substitute position, so without a free point the result is null.
engine::GameObject* LetterSpawner::Spawn(char symbol) {
    ILevel* level = Level();
    if (!level) return nullptr;
    std::vector<engine::Vec3> keepAway;
    if (Character* player = level->Player()) keepAway.push_back(player->transform()->position());
    std::optional<engine::Vec3> at = Place(*level, keepAway, SingleLetterDistance);
    if (!at) {
        engine::Log::Warning("letters: no place on the level for the letter '", symbol, "'");
        return nullptr;
    }
    return Create(symbol, *at);
}
