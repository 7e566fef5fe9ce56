#include "core/data/SaveSystem.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/data/PlayerDataManager.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Content.h"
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
    // Any file of the device (a gallery pick lies outside the data folder).
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Largest side 1024, with mipmaps, in sRGB (not linear) colour; the pixels stay with the
    // renderer (not readable from code).
    const engine::TextureOptions options{.maxSize = 1024, .mipmaps = true, .sRGB = true};
    std::string error;
    std::unique_ptr<engine::Texture2D> texture = engine::Texture2D::FromBytes(
        std::filesystem::path(file).stem().string(), std::move(bytes), options, error);
    if (!texture) {
        engine::Log::Debug("SaveSystem: ", file, ": ", error);
        return std::nullopt;
    }
    // Every picture gets a name of its own: a new pick never shows a picture cached under an
    // earlier one's name.
    static int loaded = 0;
    const std::string name = std::string(PictureNamePrefix) + std::to_string(++loaded);
    if (!engine::Assets::Adopt(name, std::move(texture))) return std::nullopt;
    return name;
}
