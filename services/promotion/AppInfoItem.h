#pragma once
// One tile of the more-games panel: an app's title, description and picture, and a button
// that opens its store link. The picture is cached as a file and downloaded again when the
// app's creative version rises.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "services/promotion/PromotionConfig.h"

namespace engine {
class Texture2D;
}
class VideoPlayer;

class AppInfoItem : public engine::Component {
  public:
    enum class State { None = 0, Loading = 1, Playing = 2 };

    engine::Ref<engine::GameObject> gAds;    // the tile's content group
    engine::Ref<engine::ui::RawImage> Icon;  // taken from the tile itself when not set
    engine::Ref<engine::ui::Text> Name;
    engine::Ref<engine::ui::Text> Des;  // optional
    PromotionConfig config;
    bool hasConfig = false;
    TypeMoreGamePanel typeMoreGamePanel = TypeMoreGamePanel::EndGame_SceneLevel;
    State nowState = State::None;

    AppInfoItem();
    ~AppInfoItem() override;

    // "TovaskPromoVersion_" + the app's package; empty without a config.
    std::string TovaskPromoVersionKey() const;
    // The creative version cached for the app (0 when none); setting it saves at once.
    int Version() const;
    void SetVersion(int version);

    void Awake() override;
    // A tile also loads when it becomes enabled.
    void OnEnable() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    // Binds the tile to an app: hidden until its creative is shown.
    void LoadInfo(const PromotionConfig& app, TypeMoreGamePanel panel);
    // The tile's button: opens the app's store link.
    void OnOpenButtonClick();

    // Forgets the picture downloads under way (their answers still write the cache).
    static void ForgetPendingDownloads();
    // The name the icon's texture goes by while a picture is shown (tests).
    const std::string& PictureName() const { return pictureName_; }

  private:
    // A tile waiting for a picture download, at the binding that asked for it.
    struct PictureWaiter {
        engine::Ref<AppInfoItem> tile;
        int binding = 0;
    };
    // The downloads under way, by picture file.
    static std::unordered_map<std::string, std::vector<PictureWaiter>>& PendingPictures();

    void LoadCreative();
    void LoadImage();
    void LoadVideo();
    void ShowPicture(std::unique_ptr<engine::Texture2D> picture);
    void ShowVideo();
    void DropPicture();
    void HideContent();

    std::unique_ptr<engine::Texture2D> picture_;
    std::unique_ptr<VideoPlayer> video_;  // the tile's player, made for its first video
    std::string pictureName_;
    // Counts bindings: a download that comes back for an earlier one is dropped.
    int binding_ = 0;
};
