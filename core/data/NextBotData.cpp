/*
 * Deals face indices from a bag, randomExclusion, and keeps the player's own picture as the last
 * entry of images. Draws remove indices from the bag, and Init refills it from the current size of
 * images.
 */
#include "core/data/NextBotData.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"

void NextBotData::Reflect(engine::Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("images", images);
    r.Field("customSprite", customSprite);
    r.Field("randomExclusion", randomExclusion);
}

void NextBotData::Init() {
    randomExclusion.clear();
    for (int i = 0; i < static_cast<int>(images.size()); ++i)
        randomExclusion.push_back(i);
}

int NextBotData::GetRandomIndex() {
    const int count = static_cast<int>(images.size());
    if (count == 0) return -1;
    // The bag is reflected and images can shrink, so stale indices go first; otherwise the lookup
    // in images could run past its end.
    std::erase_if(randomExclusion, [count](int i) { return i < 0 || i >= count; });
    if (randomExclusion.empty()) Init();
    // The upper bound has to be exclusive: with 4 indices left, the valid slots are 0 to 3.
    const int slot = engine::Random::Range(0, static_cast<int>(randomExclusion.size()));
    const int index = randomExclusion[static_cast<size_t>(slot)];
    randomExclusion.erase(randomExclusion.begin() + slot);
    return index;
}

std::string NextBotData::GetRandomImage() {
    const int index = GetRandomIndex();
    return index < 0 ? std::string() : images[static_cast<size_t>(index)];
}

NextBotData* NextBotData::Default() {
    auto* data = engine::Assets::Load<NextBotData>(std::string(DefaultPath));
    if (!data) engine::Log::Warning("NextBotData: no face list at '", DefaultPath, "'");
    return data;
}

void NextBotData::SetCustomFace(const std::string& picture) {
    if (HasCustomFace())
        images.back() = picture;
    else
        images.push_back(picture);
    // A newly appended face is not put in the bag here, so it is first dealt after the next
    // refill.
    customLast_ = true;
    customPicture_ = picture;
}

bool NextBotData::RemoveCustomFace() {
    if (!HasCustomFace()) {
        customLast_ = false;
        return false;
    }
    const int index = static_cast<int>(images.size()) - 1;
    images.pop_back();
    // Only the last index disappears, so the other indices in the bag still point at the same
    // faces.
    std::erase(randomExclusion, index);
    customLast_ = false;
    customPicture_.clear();
    return true;
}
