#include "services/promotion/PromotionConfig.h"

#include <algorithm>
#include <optional>

#include "engine/device/AppQuery.h"
#include "engine/device/DesktopHttp.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Files.h"

const char* CreativeTypeName(CreativeType type) {
    switch (type) {
        case CreativeType::Image:
            return "Image";
        case CreativeType::Gif:
            return "Gif";
        case CreativeType::Video:
            return "Video";
    }
    return "Image";
}

const char* TypeMoreGamePanelName(TypeMoreGamePanel type) {
    switch (type) {
        case TypeMoreGamePanel::SceneMainHome:
            return "SceneMainHome";
        case TypeMoreGamePanel::SceneChoose:
            return "SceneChoose";
        case TypeMoreGamePanel::Pause_SceneLevel:
            return "Pause_SceneLevel";
        case TypeMoreGamePanel::EndGame_SceneLevel:
            return "EndGame_SceneLevel";
        case TypeMoreGamePanel::Reborn_SceneLevel:
            return "Reborn_SceneLevel";
    }
    return "EndGame_SceneLevel";
}

void PromotionConfig::Reflect(engine::Reflector& r) {
    r.Field("Version", Version);
    r.Field("Id", Id);
    r.Field("PackageName", PackageName);
    r.Field("Name", Name);
    r.Field("Description", Description);
    r.Field("Icon", Icon);
    r.Field("Bonus", Bonus);
    r.Field("Platform", Platform);
    r.Field("Url", Url);
    r.Field("Creative", Creative);
    r.Field("Type", Type);
}

void AppPromotion::Reflect(engine::Reflector& r) {
    r.Field("PackageName", PackageName);
    r.Field("Name", Name);
    r.Field("Description", Description);
    r.Field("Icon", Icon);
    r.Field("Bonus", Bonus);
    r.Field("Platform", Platform);
    r.Field("Url", Url);
    r.Field("App", App);
}

bool ParseAppPromotion(std::string_view text, AppPromotion& out, std::string& why) {
    if (text.empty()) {
        why = "the text is empty";
        return false;
    }
    engine::Json j = engine::Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        why = "the text is not JSON";
        return false;
    }
    if (!j.is_object()) {
        why = "the JSON is not an object";
        return false;
    }
    AppPromotion parsed;
    if (!engine::FromJson(j, parsed)) {
        why = "a field has the wrong type";
        return false;
    }
    for (const PromotionConfig& app : parsed.App)
        if (app.Type != CreativeType::Image && app.Type != CreativeType::Gif &&
            app.Type != CreativeType::Video) {
            why = "an app has an unknown creative type";
            return false;
        }
    out = std::move(parsed);
    return true;
}

bool IsPromotablePackage(std::string_view package) {
    return engine::device::IsPlainPackageId(package);
}

bool IsWebAddress(std::string_view url) {
    std::string origin, path;
    if (!engine::device::SplitUrl(url, origin, path)) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

std::string PromotionLink(const PromotionConfig& config, std::string_view ourPackage,
                          TypeMoreGamePanel panel) {
    if (!IsWebAddress(config.Url)) return {};
    return config.Url + "&c=" + std::string(ourPackage) + "&af_adset=" + TypeMoreGamePanelName(panel) +
           "&af_ad=" + CreativeTypeName(config.Type);
}

std::string PromotionImageFile(const PromotionConfig& config) {
    return "/AppPromotion/Image/" + config.PackageName + std::to_string(config.Id);
}

std::string PromotionVideoFile(const PromotionConfig& config) {
    return "/AppPromotion/Video/" + config.PackageName + ".mp4";
}

std::string PromotionStagingFile(const PromotionConfig& config) {
    return "/AppPromotion/Staging/" + config.PackageName + std::to_string(config.Id) +
           (config.Type == CreativeType::Video ? ".mp4" : "");
}

std::string PromotionVersionKey(const PromotionConfig& config) {
    return config.PackageName.empty() ? std::string() : "TovaskPromoVersion_" + config.PackageName;
}

bool IsInsidePromotionFolder(std::string_view name) {
    std::optional<std::filesystem::path> file = engine::Files::Resolve(name);
    if (!file) return false;
    const std::filesystem::path root = (engine::DataFolder::Path() / "AppPromotion").lexically_normal();
    const std::filesystem::path normal = file->lexically_normal();
    auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), normal.begin(), normal.end());
    return rootEnd == root.end() && fileAt != normal.end();
}
