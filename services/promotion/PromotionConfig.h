#pragma once
// The promotion service's answer: the maker's other apps, each with its store link and the
// picture or video a tile shows. Plain JSON records (field names as keys, enums as ints).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Reflect.h"

enum class CreativeType { Image = 0, Gif = 1, Video = 2 };

// Where a panel stands; sent by name in the store link.
enum class TypeMoreGamePanel {
    SceneMainHome = 0,
    SceneChoose = 1,
    Pause_SceneLevel = 2,
    EndGame_SceneLevel = 3,
    Reborn_SceneLevel = 4
};

const char* CreativeTypeName(CreativeType type);
const char* TypeMoreGamePanelName(TypeMoreGamePanel type);

// One promoted app.
struct PromotionConfig {
    int Version = 0;  // of the creative: a cached file is reused only at this version
    int Id = 0;       // part of the picture's cache file name
    std::string PackageName;
    std::string Name;
    std::string Description;
    std::string Icon;      // not read
    std::string Bonus;     // not read
    int64_t Platform = 0;  // not read
    std::string Url;       // the store link
    std::string Creative;  // address of the picture or video
    CreativeType Type = CreativeType::Image;

    const std::string& OpenURL() const { return Url; }
    void Reflect(engine::Reflector& r);
};

// The whole answer.
struct AppPromotion {
    std::string PackageName;
    std::string Name;
    std::string Description;
    std::string Icon;
    std::string Bonus;
    int64_t Platform = 0;
    std::string Url;
    std::vector<PromotionConfig> App;

    void Reflect(engine::Reflector& r);
};

// Parses an answer text; false (out untouched, `why` set) when it is not one.
bool ParseAppPromotion(std::string_view text, AppPromotion& out, std::string& why);

// A server's package name goes into file names and saved keys only when it is a plain
// package id: letters, digits, "." and "_", a letter first, at most 100 characters.
bool IsPromotablePackage(std::string_view package);
// Only http and https addresses are fetched or opened.
bool IsWebAddress(std::string_view url);

// The tile's store link: "{Url}&c={package}&af_adset={panel}&af_ad={creative type}". Empty
// when the app's Url is not a web address.
std::string PromotionLink(const PromotionConfig& config, std::string_view ourPackage,
                          TypeMoreGamePanel panel);

// Cache files of an app, as engine::Files names them.
std::string PromotionImageFile(const PromotionConfig& config);
std::string PromotionVideoFile(const PromotionConfig& config);
// Where a download waits until it is known to be whole (and, for a picture, to decode).
std::string PromotionStagingFile(const PromotionConfig& config);
// True when the file name resolves to a place inside the data folder's "AppPromotion".
bool IsInsidePromotionFolder(std::string_view name);
// The saved key of an app's cached creative version.
std::string PromotionVersionKey(const PromotionConfig& config);
