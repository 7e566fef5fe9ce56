/*
 * Takes a picked gallery picture through a rewarded video to the saved custom face. A pick button
 * leads to OnClickBtnLoadImages, whose gallery callback hands the file to OnPicked; that loads the
 * picture, asks for the video and, in the reward callback, pays gold and calls SaveTexture. Init
 * and ShowInUse bring the panel in line with the flag kept in PlayerDataManager. The gallery and
 * the video may answer after the panel is gone, so their callbacks hold a Ref to it and test it
 * before use.
 */
#include "interface/lobby/LoadImages.h"

#include "core/data/NextBotData.h"
#include "core/data/PlayerDataManager.h"
#include "core/data/Profile.h"
#include "core/data/SaveSystem.h"
#include "core/hub/IGame.h"
#include "core/ui/PopupDialogCanvas.h"
#include "engine/base/Log.h"
#include "engine/device/GalleryPicker.h"
#include "engine/device/Registry.h"
#include "engine/store/Files.h"
#include "interface/UiController.h"
#include "services/AdManager.h"
#include "services/AdPlacement.h"

namespace {
using TovaskTeam::Sdk::Services::Ads::AdManager;
using TovaskTeam::Sdk::Services::Ads::AdPlacement;
using TovaskTeam::Sdk::Services::Ads::RewardAdStatus;

// Does nothing without a game or a controller, so each end of a pick can call it with no check of
// its own.
void HideLoading() {
    if (IGame::Instance())
        if (UiController* ui = UiController::Current()) ui->OpenLoading(false);
}
}  // namespace

void LoadImages::Start() {
    engine::Ref<LoadImages> self = this;
    auto bind = [&](const engine::Ref<engine::ui::Button>& button, void (LoadImages::*fn)()) {
        engine::ui::Button* b = button.get();
        // A button not set in the scene is skipped, so a panel may have just one of the two pick
        // buttons.
        if (!b) return;
        // The button is stored with its listener id because OnDestroy needs both to take the
        // listener off again.
        bindings_.push_back({button, b->onClick.AddListener([self, fn] {
                                 if (LoadImages* s = self.get()) (s->*fn)();
                             })});
    };
    bind(m_button, &LoadImages::OnClickBtnLoadImages);
    bind(btnUpload, &LoadImages::OnClickBtnLoadImages);
    bind(btnRemove, &LoadImages::OnClickBtnRemove);
}

void LoadImages::OnDestroy() {
    for (Binding& b : bindings_)
        if (engine::ui::Button* button = b.button.get()) button->onClick.RemoveListener(b.id);
    bindings_.clear();
}

void LoadImages::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("m_button", m_button);
    r.Field("btnUpload", btnUpload);
    r.Field("m_image", m_image);
    r.Field("btnRemove", btnRemove);
    r.Field("iconVideo", iconVideo);
    r.Field("OnEquip", OnEquip);
}

void LoadImages::RegisterMethods(engine::MethodTable& t) {
    t.Add("Init", &LoadImages::Init);
    t.Add("OnClickBtnLoadImages", &LoadImages::OnClickBtnLoadImages);
    t.Add("OnClickBtnRemove", &LoadImages::OnClickBtnRemove);
}

// Swaps two sets that are never shown together: picture and Remove, or video icon and upload
// button. It sets no sprite, so the picture must be written separately, as Init and SaveTexture
// do; m_button stays as it is.
void LoadImages::ShowInUse(bool inUse) {
    if (engine::ui::Image* image = m_image.get()) image->gameObject()->SetActive(inUse);
    if (engine::ui::Button* b = btnRemove.get()) b->gameObject()->SetActive(inUse);
    if (engine::GameObject* o = iconVideo.get()) o->SetActive(!inUse);
    if (engine::ui::Button* b = btnUpload.get()) b->gameObject()->SetActive(!inUse);
}

void LoadImages::Init() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    // Without player data the custom face counts as not in use, and the upload side is shown.
    const bool inUse = data && data->GetUsingCustomImage();
    if (inUse) {
        NextBotData* faces = NextBotData::Default();
        if (engine::ui::Image* image = m_image.get()) {
            // The last entry is the player's picture only while HasCustomFace holds; without that
            // test back() could return another face or read an empty list.
            image->sprite = faces && faces->HasCustomFace() ? faces->images.back() : std::string();
            image->preserveAspect = true;
        }
    }
    ShowInUse(inUse);
}

void LoadImages::OnClickBtnLoadImages() {
    auto& gallery = engine::device::Registry::Get<engine::device::IGalleryPicker>();
    // A second tap starts no new pick; the running one keeps its own callback and still delivers
    // its file.
    if (gallery.Picking()) {
        HideLoading();
        return;
    }
    engine::Ref<LoadImages> self = this;
    const engine::device::GalleryPermission permission = gallery.Pick(
        {.title = "", .mimeType = "image/*"}, [self](const std::optional<std::filesystem::path>& file) {
            // OnPicked normally hides the overlay; if the panel is gone by now, the callback has
            // to do it, or the overlay would stay up.
            if (LoadImages* s = self.get())
                s->OnPicked(file);
            else
                HideLoading();
        });
    engine::Log::Info("Permission result: ", engine::device::ToString(permission));
    if (permission == engine::device::GalleryPermission::Denied) HideLoading();
}

void LoadImages::OnPicked(const std::optional<std::filesystem::path>& file) {
    HideLoading();
    // No file means that nothing was picked, so neither a video nor a message follows.
    if (!file) return;
    const std::string path = file->string();
    // The picture is loaded before the video is requested, so an unreadable file costs the player
    // no video.
    std::optional<std::string> texture = SaveSystem::LoadImage(path);
    if (!texture) {
        engine::Log::Warning("Couldn't load texture from ", path);
        return;
    }
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    engine::Ref<LoadImages> self = this;
    // The texture name and the path are captured by value, since the locals of OnPicked may be
    // gone when the reward arrives.
    RewardAdStatus status = ads->ShowAdsReward(
        [self, texture = *texture, picked = *file](int amount) {
            LoadImages* panel = self.get();
            // An amount of 0 or less is no reward: no gold and no new face. The same holds when
            // the panel has gone.
            if (amount <= 0 || !panel) return;
            // The gold comes before the copy, so the player keeps it even if SaveTexture then
            // fails.
            if (IGame* gm = IGame::Instance(); gm && gm->GetProfile())
                gm->GetProfile()->AddGold(VideoBonusGold, "custom_image_bonus");
            if (!panel->SaveTexture(texture, picked)) return;
            panel->ShowInUse(true);
            // Raised last, when the face list, the saved flags and the panel already show the new
            // face to whoever listens.
            panel->OnEquip.Invoke();
        },
        AdPlacement::video_shop_skin, true);
    // Just these two results get a message; any other status passes without a dialog.
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance()) {
        if (status == RewardAdStatus::NoVideoNoInterstitialReward) dialog->Show(PopupDialogCanvas::NoVideo);
        if (status == RewardAdStatus::NoInternet) dialog->Show(PopupDialogCanvas::NoInternet);
    }
}

bool LoadImages::SaveTexture(const std::string& texture, const std::filesystem::path& path) {
    if (!engine::Files::Import(path, SaveSystem::SavedIconName)) {
        engine::Log::Warning("LoadImages: could not copy ", path.string(), " to ", SaveSystem::SavedIconName,
                             "; the custom face is unchanged");
        return false;
    }
    // The face: a sprite over the whole picture.
    if (engine::ui::Image* image = m_image.get()) {
        image->sprite = texture;
        image->preserveAspect = true;
    }
    // SetCustomFace must come before CustomFaceIndex, so that the index saved as equipped belongs
    // to the new picture.
    NextBotData* faces = NextBotData::Default();
    if (faces) faces->SetCustomFace(texture);
    if (PlayerDataManager* data = PlayerDataManager::Instance()) {
        data->SetUsingCustomImage();
        if (faces) data->SetEquipNextbot(faces->CustomFaceIndex());
    }
    return true;
}

void LoadImages::OnClickBtnRemove() {
    if (PlayerDataManager* data = PlayerDataManager::Instance()) {
        // The equipped index is reset before RemoveCustomFace drops the entry, so the saved data
        // does not point at a face that has left the list.
        data->SetEquipNextbot(-1);
        data->UnsetUsingCustomImage();
    }
    ShowInUse(false);
    if (NextBotData* faces = NextBotData::Default()) faces->RemoveCustomFace();
}
