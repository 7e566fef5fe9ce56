/*
 * Looks up letter pictures by their place in the alphabet and deals out mission words from a pool
 * of indices that refills when it runs dry.
 */
#include "world/LetterData.h"

#include <cctype>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"

engine::Texture* LetterData::GetTexture(char symbol) const {
    // The cast keeps a negative char out of tolower, where it would be undefined. 'C' and 'c' both
    // give 2, while '1' gives a negative index and so no picture.
    const int index = std::tolower(static_cast<unsigned char>(symbol)) - 'a';
    if (index < 0 || index >= static_cast<int>(textures.size())) {
        engine::Log::Warning("letters: no picture for '", symbol, "' in ", name(), " (", textures.size(),
                             " pictures from 'a'); the letter shows none");
        return nullptr;
    }
    engine::Texture* texture = textures[static_cast<size_t>(index)].get();
    if (!texture) engine::Log::Warning("letters: the picture for '", symbol, "' in ", name(), " is missing");
    return texture;
}

// Takes the front index of the pool, so the order is fixed despite the name. With three words the
// calls give 0, 1, 2, and the fourth refills the pool and gives 0 again. The pool is a member, so
// the sequence carries on from one quest to the next.
std::string LetterData::GetRandomMission() {
    if (mission.empty()) {
        engine::Log::Warning("letters: ", name(), " has no words; the letter quest lays none");
        return {};
    }
    // Drop indices a shorter word list no longer has.
    std::erase_if(excludeMission, [this](int i) { return i < 0 || i >= static_cast<int>(mission.size()); });
    if (excludeMission.empty()) {
        for (int i = 0; i < static_cast<int>(mission.size()); ++i)
            excludeMission.push_back(i);
    }
    const int index = excludeMission.front();
    excludeMission.erase(excludeMission.begin());
    return mission[static_cast<size_t>(index)];
}

void LetterData::Reflect(engine::Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("textures", textures);
    r.Field("LetterPrefab", LetterPrefab);
    r.Field("mission", mission);
    r.Field("elevDoorPoses", elevDoorPoses);
}
