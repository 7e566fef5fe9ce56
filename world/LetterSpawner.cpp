#include "world/LetterSpawner.h"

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
    if (!letter || !texture) return;
    for (engine::MeshRenderer* renderer : letter->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        engine::MaterialPropertyBlock block;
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
    engine::GameObject* letter = engine::Instantiate(letters->LetterPrefab.get(), at, engine::math::kIdentity,
                                                     manager ? manager->transform() : nullptr);
    Dress(letter, symbol);
    return letter;
}

std::vector<engine::GameObject*> LetterSpawner::SpawnString(const std::string& word) {
    std::vector<engine::GameObject*> out;
    LetterData* letters = data.get();
    ILevel* level = Level();
    if (!letters || !level || word.empty()) return out;
    const std::vector<engine::Vec3>& doors = letters->elevDoorPoses;
    const int wanted = static_cast<int>(word.size() + doors.size());
    std::vector<engine::Vec3> places = level->RandomSpawnPositions(wanted, doors);
    // The letters take the places after the doors.
    places.erase(places.begin(), places.begin() + static_cast<std::ptrdiff_t>(std::min(doors.size(), places.size())));
    if (places.size() < word.size()) {
        engine::Log::Warning("letters: the level offers ", places.size(), " places for the ", word.size(),
                             " letters of \"", word, "\"; the rest share the last place");
        const engine::Vec3 last = places.empty() ? level->LevelComponent()->transform()->position() : places.back();
        places.resize(word.size(), last);
    }
    for (size_t i = 0; i < word.size(); ++i)
        out.push_back(Create(word[i], places[i]));
    return out;
}

engine::GameObject* LetterSpawner::Spawn(char symbol) {
    ILevel* level = Level();
    if (!level) return nullptr;
    Character* player = level->Player();
    std::vector<engine::Vec3> place;
    // Tries a few random places for one far enough from the player; the last found serves
    // on a map too small for that.
    constexpr int kTries = 20;
    for (int i = 0; i < kTries; ++i) {
        std::vector<engine::Vec3> found = level->RandomSpawnPositions(1, {});
        if (found.empty()) continue;
        place = found;
        if (!player || glm::distance(player->transform()->position(), found[0]) >= SingleLetterDistance) break;
    }
    if (place.empty()) {
        engine::Log::Warning("letters: no place on the level for the letter '", symbol, "'");
        return nullptr;
    }
    return Create(symbol, place[0]);
}
