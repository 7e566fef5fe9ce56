#include "core/data/SaveSystem.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "core/data/PlayerDataManager.h"
#include "engine/base/Log.h"
#include "engine/store/Files.h"

void SaveSystem::Start() {
    PlayerDataManager* manager = PlayerDataManager::Instance();
    if (!manager) {
        engine::Log::Warning("SaveSystem: no player-data manager; the custom face is not loaded");
        return;
    }
    if (!manager->GetUsingCustomImage()) return;
    auto resolved = engine::Files::Resolve(SavedIconName);
    std::string path = resolved ? resolved->string() : std::string(SavedIconName);
    std::optional<std::string> picture = resolved ? LoadImage(path) : std::nullopt;
    if (!picture) {
        engine::Log::Warning("Couldn't load texture from ", path);
        return;
    }
    NextBotData* faces = NextBotData::Default();
    if (!faces) return;
    faces->SetCustomFace(*picture);
    faces_ = faces;
    appended_ = *picture;
}

void SaveSystem::OnDestroy() {
    NextBotData* faces = faces_.get();
    if (!faces || appended_.empty()) return;
    if (faces->HasCustomFace()) {
        faces->RemoveCustomFace();
        faces_ = nullptr;
        appended_.clear();
        return;
    }
    // The last entry with that name: the one appended at start, even when faces were added since.
    auto& images = faces->images;
    auto it = std::find(images.rbegin(), images.rend(), appended_);
    if (it != images.rend()) images.erase(std::next(it).base());
    faces_ = nullptr;
    appended_.clear();
}

std::optional<std::string> SaveSystem::LoadImage(const std::string& file) {
    // Any file of the device (a gallery pick lies outside the data folder); only its start.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> head(16);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    const std::vector<unsigned char>* bytes = &head;
    static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr unsigned char kJpeg[] = {0xff, 0xd8, 0xff};
    auto startsWith = [&](const unsigned char* magic, size_t n) {
        return bytes->size() > n && std::memcmp(bytes->data(), magic, n) == 0;
    };
    if (!startsWith(kPng, sizeof kPng) && !startsWith(kJpeg, sizeof kJpeg)) return std::nullopt;
    return file;
}
