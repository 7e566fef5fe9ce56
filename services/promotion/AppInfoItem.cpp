/*
 * Fills one promotion tile with an app's texts and its picture or video, and opens the app's link
 * when the button is pressed. LoadInfo binds the tile to an app and LoadCreative starts the
 * loading once the tile is active; the content stays hidden until ShowPicture or ShowVideo runs. A
 * cached file is used when its saved version equals the configured one, otherwise the creative
 * comes from the web. Answers can arrive after the tile was bound again or destroyed, so each
 * carries the binding number it was asked under and is dropped for the tile when that no longer
 * matches.
 */
#include "services/promotion/AppInfoItem.h"

#include "engine/base/Log.h"
#include "engine/device/AppInfo.h"
#include "engine/device/Http.h"
#include "engine/device/Registry.h"
#include "engine/device/UrlOpener.h"
#include "engine/render/Texture.h"
#include "engine/store/Files.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/uirender/UiTextures.h"
#include "services/promotion/VideoPlayer.h"

namespace {

// Shows or hides a part of the tile; a part on the tile's own object is switched as a
// component, so the tile itself stays.
void SetShown(engine::Component* part, const engine::Component* tile, bool shown) {
    if (!part) return;
    if (part->gameObject() == tile->gameObject())
        part->setEnabled(shown);
    else
        part->gameObject()->SetActive(shown);
}

}  // namespace

// Shared by all tiles: the picture file maps to the tiles waiting for it, each with its binding
// number at the time of asking.
std::unordered_map<std::string, std::vector<AppInfoItem::PictureWaiter>>& AppInfoItem::PendingPictures() {
    static std::unordered_map<std::string, std::vector<PictureWaiter>> pending;
    return pending;
}

AppInfoItem::AppInfoItem() = default;

// OnDestroy may have dropped the picture already; DropPicture then finds no name and does nothing.
AppInfoItem::~AppInfoItem() {
    DropPicture();
}

// Empty while no app is bound. Version then answers 0 and SetVersion writes nothing.
std::string AppInfoItem::TovaskPromoVersionKey() const {
    return hasConfig ? PromotionVersionKey(config) : std::string();
}

int AppInfoItem::Version() const {
    const std::string key = TovaskPromoVersionKey();
    return key.empty() ? 0 : engine::PlayerPrefs::GetInt(key, 0);
}

void AppInfoItem::SetVersion(int version) {
    const std::string key = TovaskPromoVersionKey();
    if (key.empty()) return;
    engine::PlayerPrefs::SetInt(key, version);
    engine::PlayerPrefs::Save();
}

void AppInfoItem::Awake() {
    // An icon found this way sits on the tile's own object, so SetShown switches the component and
    // leaves the tile active.
    if (!Icon.get()) Icon = GetComponent<engine::ui::RawImage>();
}

// Catches up when LoadInfo ran while the tile was inactive. LoadCreative ignores the call if
// loading has begun or the creative is showing.
void AppInfoItem::OnEnable() {
    LoadCreative();
}

void AppInfoItem::OnDestroy() {
    DropPicture();
    if (video_) video_->Stop();
}

void AppInfoItem::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("gAds", gAds);
    r.Field("Icon", Icon);
    r.Field("Name", Name);
    r.Field("Des", Des);
}

void AppInfoItem::RegisterMethods(engine::MethodTable& t) {
    // The button finds its handler by this text, so it must agree with the name the scene content
    // uses.
    t.Add("OnOpenButtonClick", &AppInfoItem::OnOpenButtonClick);
}

void AppInfoItem::HideContent() {
    if (engine::GameObject* group = gAds.get()) group->SetActive(false);
    SetShown(Name.get(), this, false);
    SetShown(Icon.get(), this, false);
    SetShown(Des.get(), this, false);
}

void AppInfoItem::LoadInfo(const PromotionConfig& app, TypeMoreGamePanel panel) {
    // Makes every answer still on its way outdated. A picture asked for under binding 3 finds the
    // tile at 4 and is not shown, though its file is still cached.
    ++binding_;
    config = app;
    hasConfig = true;
    typeMoreGamePanel = panel;
    // LoadCreative starts only from None, so without this a tile that was loading or playing would
    // never load its new app.
    nowState = State::None;
    HideContent();
    if (engine::ui::Text* t = Name.get()) t->setText(config.Name);
    if (engine::ui::Text* t = Des.get()) t->setText(config.Description);
    // The player is kept for the next video, but the previous app's video must not run on behind
    // the hidden tile.
    if (video_) {
        video_->Stop();
        video_->playOnAwake = false;
    }
    if (gameObject()->activeInHierarchy()) LoadCreative();
}

void AppInfoItem::LoadCreative() {
    // Leaving None is what stops a second load when the tile is hidden and shown again. An
    // inactive tile waits for OnEnable.
    if (!hasConfig || nowState != State::None || !gameObject()->activeInHierarchy()) return;
    switch (config.Type) {
        case CreativeType::Video:
            LoadVideo();
            break;
        case CreativeType::Image:
            LoadImage();
            break;
        case CreativeType::Gif:
            break;
    }
}

namespace {

// The picture made from the bytes, or null with a reason.
std::unique_ptr<engine::Texture2D> Decode(const std::string& package, std::vector<uint8_t> bytes,
                                          std::string& why) {
    engine::TextureOptions options = engine::Texture2D::DefaultOptions();
    options.mipmaps = false;
    options.maxSize = 512;
    std::unique_ptr<engine::Texture2D> picture =
        engine::Texture2D::FromBytes("promotion " + package, std::move(bytes), options, why);
    if (!picture) return nullptr;
    picture->pixels();  // decodes the whole picture now: a cut-off one fails here
    if (picture->decodeFailed()) {
        why = "the picture does not decode";
        return nullptr;
    }
    return picture;
}

}  // namespace

void AppInfoItem::LoadImage() {
    nowState = State::Loading;
    const std::string file = PromotionImageFile(config);
    // The path is built from configuration data, so it is checked before anything is read or
    // written there. Returning here leaves the state at Loading, and the tile is not tried again
    // until LoadInfo binds it anew.
    if (!IsInsidePromotionFolder(file)) {
        engine::Log::Warning("AppInfoItem: ", config.PackageName,
                             " would be cached outside AppPromotion; skipped");
        return;
    }
    // The file alone proves nothing about its age: with version 3 saved and version 4 configured,
    // the old picture is passed over and downloaded again.
    if (engine::Files::Exists(file) && Version() == config.Version) {
        // This reason stands when the read itself fails; Decode puts in its own when the bytes are
        // no picture.
        std::string why = "it cannot be read";
        if (std::optional<std::vector<uint8_t>> bytes = engine::Files::ReadBytes(file))
            if (std::unique_ptr<engine::Texture2D> picture =
                    Decode(config.PackageName, std::move(*bytes), why)) {
                ShowPicture(std::move(picture));
                return;
            }
        engine::Log::Warning("AppInfoItem: the cached picture of ", config.PackageName, " is unusable (", why,
                             "); downloading it again");
    }
    if (!IsWebAddress(config.Creative)) {
        engine::Log::Warning("AppInfoItem: ", config.PackageName,
                             " has no http(s) picture address; the tile stays hidden");
        return;
    }
    const std::string staging = PromotionStagingFile(config);
    if (!IsInsidePromotionFolder(staging)) return;
    // One download per picture file: a tile bound again while it runs waits for it.
    std::vector<PictureWaiter>& waiters = PendingPictures()[file];
    // The first tile to wait starts the download and later ones only join the list. The list
    // reference must not be used once Download is called, since the callback erases the entry.
    waiters.push_back({this, binding_});
    if (waiters.size() > 1) return;
    // The callback works from copies and never from this tile, which may be bound to another app
    // or destroyed by then.
    const PromotionConfig app = config;
    engine::device::Registry::Get<engine::device::IHttp>().Download(
        config.Creative, staging, engine::device::HttpKind::Picture,
        [app, staging, file](const engine::device::DownloadResult& result) {
            std::vector<PictureWaiter> waiting;
            // The entry is taken out before anything else, so a later request for this file starts
            // a download of its own. It can be absent after ForgetPendingDownloads.
            if (auto it = PendingPictures().find(file); it != PendingPictures().end()) {
                waiting = std::move(it->second);
                PendingPictures().erase(it);
            }
            auto fail = [&](const std::string& why) {
                engine::Files::Delete(staging);
                engine::Log::Warning("AppInfoItem: the picture of ", app.PackageName, " from ", app.Creative,
                                     " failed (", why, "); nothing was cached");
                for (const PictureWaiter& w : waiting)
                    if (AppInfoItem* tile = w.tile.get(); tile && tile->binding_ == w.binding)
                        tile->nowState = State::None;
            };
            if (!result.ok()) {
                fail(result.error.empty() ? "HTTP status " + std::to_string(result.status) : result.error);
                return;
            }
            std::optional<std::vector<uint8_t>> bytes = engine::Files::ReadBytes(staging);
            engine::Files::Delete(staging);
            if (!bytes) {
                fail("the download cannot be read back");
                return;
            }
            std::string why;
            // A trial decode on a copy, so that bytes which are no picture never reach the cache.
            // The originals are still needed for the file and for each waiting tile.
            if (!Decode(app.PackageName, *bytes, why)) {
                fail(why);
                return;
            }
            if (engine::Files::WriteAtomic(file, std::span<const uint8_t>(*bytes))) {
                // The version is saved only after the file is written, because a matching version
                // is what lets LoadImage use the file. It goes in directly through the copied app,
                // as no tile needs to be alive.
                engine::PlayerPrefs::SetInt(PromotionVersionKey(app), app.Version);
                engine::PlayerPrefs::Save();
            } else {
                engine::Log::Warning("AppInfoItem: cannot write ", file,
                                     "; the picture is downloaded again next time");
            }
            // Runs even when the file could not be written, so the picture still shows this time.
            // Each tile decodes its own texture because it owns and drops it alone.
            for (const PictureWaiter& w : waiting)
                if (AppInfoItem* tile = w.tile.get(); tile && tile->binding_ == w.binding)
                    tile->ShowPicture(Decode(app.PackageName, *bytes, why));
        });
}

void AppInfoItem::LoadVideo() {
    nowState = State::Loading;
    if (!video_) video_ = std::make_unique<VideoPlayer>();
    const std::string file = PromotionVideoFile(config);
    if (!IsInsidePromotionFolder(file)) {
        engine::Log::Warning("AppInfoItem: ", config.PackageName,
                             " would be cached outside AppPromotion; skipped");
        return;
    }
    // A reference that can be asked whether the tile still exists, since preparing may finish
    // after it is gone.
    engine::Ref<AppInfoItem> self = this;
    const int binding = binding_;
    auto onPrepared = [self, binding] {
        AppInfoItem* tile = self.get();
        if (!tile || tile->binding_ != binding) return;
        tile->ShowVideo();
    };
    // Only presence and version are checked here; unlike a picture, the file is not decoded first.
    // If its path cannot be resolved, loading goes on with the web address.
    if (engine::Files::Exists(file) && Version() == config.Version) {
        if (std::optional<std::filesystem::path> path = engine::Files::Resolve(file)) {
            // An absolute path after "file://" makes the three slashes.
            video_->Prepare("file://" + path->string(), onPrepared);
            return;
        }
    }
    if (!IsWebAddress(config.Creative)) {
        engine::Log::Error("AppInfoItem: ", config.PackageName,
                           " has no http(s) video address; the tile stays hidden");
        return;
    }
    const PromotionConfig app = config;
    video_->Prepare(config.Creative, [self, binding, app, file, onPrepared] {
        // Shows the video if the tile is still bound to it. The download below starts either way,
        // so the cache is filled even when the tile has moved on.
        onPrepared();
        // Streams first; the file is kept once the stream plays.
        const std::string staging = PromotionStagingFile(app);
        engine::device::Registry::Get<engine::device::IHttp>().Download(
            app.Creative, staging, engine::device::HttpKind::Video,
            [app, staging, file](const engine::device::DownloadResult& result) {
                if (!result.ok()) {
                    engine::Files::Delete(staging);
                    engine::Log::Warning(
                        "AppInfoItem: the video of ", app.PackageName, " failed (",
                        result.error.empty() ? "HTTP status " + std::to_string(result.status) : result.error,
                        "); nothing was cached");
                    return;
                }
                // The finished download is copied to its final name and the version saved after
                // that, so a failed copy never leaves a matching version behind.
                if (engine::Files::Copy(staging, file)) {
                    engine::PlayerPrefs::SetInt(PromotionVersionKey(app), app.Version);
                    engine::PlayerPrefs::Save();
                } else {
                    engine::Log::Warning("AppInfoItem: cannot write ", file,
                                         "; the video is downloaded again next time");
                }
                engine::Files::Delete(staging);
            });
    });
}

// Running downloads are not stopped: one that finishes later finds no tile waiting, yet still
// caches its picture.
void AppInfoItem::ForgetPendingDownloads() {
    PendingPictures().clear();
}

void AppInfoItem::ShowPicture(std::unique_ptr<engine::Texture2D> picture) {
    if (!picture) return;
    // Must come before the new name is set, or the old name would stay registered while its
    // texture is destroyed by the assignment.
    DropPicture();
    picture_ = std::move(picture);
    // The binding number gives this tile a new name after each LoadInfo: package a.b at binding 3
    // becomes "promotion:a.b:3".
    pictureName_ = "promotion:" + config.PackageName + ":" + std::to_string(binding_);
    engine::uirender::UiTextures::Put(pictureName_, picture_.get());
    nowState = State::Playing;
    engine::Log::Info("AppInfoItem: showing the picture of ", config.PackageName);
    if (engine::GameObject* group = gAds.get()) group->SetActive(true);
    SetShown(Des.get(), this, true);
    SetShown(Name.get(), this, true);
    SetShown(Icon.get(), this, true);
    if (engine::ui::RawImage* icon = Icon.get()) {
        icon->color = engine::Color::White();
        icon->texture = pictureName_;
    }
}

// Reached only through the prepared callback, after its check that the tile exists and still has
// the same binding.
void AppInfoItem::ShowVideo() {
    nowState = State::Playing;
    engine::Log::Info("AppInfoItem: playing the video of ", config.PackageName);
    if (engine::GameObject* group = gAds.get()) group->SetActive(true);
    video_->Play();
    if (engine::ui::RawImage* icon = Icon.get()) {
        icon->texture = video_->TextureName();
        icon->color = engine::Color::White();
    }
    SetShown(Des.get(), this, true);
    SetShown(Name.get(), this, true);
    SetShown(Icon.get(), this, true);
}

// The registry holds a plain pointer to the texture, so the name is removed before the texture is
// freed. The icon is cleared only if it still shows this picture; a video's texture name set since
// then stays.
void AppInfoItem::DropPicture() {
    if (pictureName_.empty()) return;
    engine::uirender::UiTextures::Remove(pictureName_);
    if (engine::ui::RawImage* icon = Icon.get(); icon && icon->texture == pictureName_) icon->texture.clear();
    pictureName_.clear();
    picture_.reset();
}

void AppInfoItem::OnOpenButtonClick() {
    if (!hasConfig) return;
    const std::string ourPackage =
        engine::device::Registry::Get<engine::device::IAppInfo>().Identity().packageId;
    // The link depends on our own package id and on the panel the tile sits in. An empty answer
    // means there is no web address to open.
    const std::string link = PromotionLink(config, ourPackage, typeMoreGamePanel);
    if (link.empty()) {
        engine::Log::Warning("AppInfoItem: the link of ", config.PackageName,
                             " is not an http(s) address; not opened");
        return;
    }
    if (!engine::device::Registry::Get<engine::device::IUrlOpener>().Open(link))
        engine::Log::Warning("AppInfoItem: cannot open ", link);
}
