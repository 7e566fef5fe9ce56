/*
 * Keeps the three switches, the stored settings and the sound system in step. A Toggle method
 * reads the stored value, inverts it and calls the matching Set method, which redraws the switch
 * and passes the value on. Awake sends the stored values through the same Set methods, so
 * restoring and switching share one path. The panel holds no copy of the settings, so each toggle
 * depends on the previous Set having reached the store.
 */
#include "interface/lobby/UISetting.h"
#include "core/ui/ScreenParts.h"

#include "core/data/PlayerDataManager.h"
#include "core/hub/IGame.h"
#include "core/sound/SoundManager.h"
#include "engine/device/AppInfo.h"
#include "engine/device/Registry.h"
#include "engine/device/UrlOpener.h"
#include "engine/scene/GameObject.h"

namespace {
using screenparts::ButtonSound;
// Every widget is optional. When on, the background and icon 0 show; when off, the background and
// icon 0 are hidden and icon 1 shows. Any further icon would follow icon 1.
void ShowSwitch(const engine::Ref<engine::GameObject>& bg, const engine::Ref<engine::ui::Text>& text,
                const std::vector<engine::Ref<engine::ui::Image>>& icons, bool isOn, const char* on,
                const char* off) {
    if (engine::ui::Text* t = text.get()) t->setText(isOn ? on : off);
    if (engine::GameObject* g = bg.get()) g->SetActive(isOn);
    // The icons: the first one stands for on, the second for off.
    for (size_t i = 0; i < icons.size(); ++i)
        if (engine::ui::Image* icon = icons[i].get()) icon->gameObject()->SetActive((i == 0) == isOn);
}
}  // namespace

void UISetting::Awake() {
    Bind(btnMusic, &UISetting::ToggleMusic);
    Bind(btnSound, &UISetting::ToggleSound);
    Bind(btnVibrate, &UISetting::ToggleVibrate);
    Bind(btnRateUs, &UISetting::Rate);
    // Comes after the binding, though it does not need the buttons: it calls the Set methods
    // directly.
    RestoreSettings();
}

void UISetting::OnDestroy() {
    for (Binding& b : bindings_)
        if (engine::ui::Button* button = b.button.get()) button->onClick.RemoveListener(b.id);
    // Emptied after removal, so no listener id is used twice.
    bindings_.clear();
}

// A button not assigned in the content is skipped. The button is stored beside its listener id
// because OnDestroy needs both to remove the listener.
void UISetting::Bind(const engine::Ref<engine::ui::Button>& button, void (UISetting::*fn)()) {
    engine::ui::Button* b = button.get();
    if (!b) return;
    engine::Ref<UISetting> self = this;
    bindings_.push_back({button, b->onClick.AddListener([self, fn] {
                             if (UISetting* s = self.get()) (s->*fn)();
                         })});
}

void UISetting::Reflect(engine::Reflector& r) {
    UICanvas::Reflect(r);
    r.Field("btnMusic", btnMusic);
    r.Field("bgMusic", bgMusic);
    r.Field("txtMusic", txtMusic);
    r.Field("iconMusic", iconMusic);
    r.Field("btnSound", btnSound);
    r.Field("bgSound", bgSound);
    r.Field("txtSound", txtSound);
    r.Field("iconSound", iconSound);
    r.Field("btnVibrate", btnVibrate);
    r.Field("bgVibrate", bgVibrate);
    r.Field("txtVibrate", txtVibrate);
    r.Field("iconVibrate", iconVibrate);
    r.Field("btnRateUs", btnRateUs);
}

void UISetting::RegisterMethods(engine::MethodTable& t) {
    UICanvas::RegisterMethods(t);
    t.Add("Open", &UISetting::Open);
    t.Add("Close", &UISetting::Close);
    t.Add("ToggleMusic", &UISetting::ToggleMusic);
    t.Add("ToggleSound", &UISetting::ToggleSound);
    t.Add("ToggleVibrate", &UISetting::ToggleVibrate);
    t.Add("Rate", &UISetting::Rate);
}

// Without a player data manager all three settings count as on, the same default the Toggle
// methods use.
void UISetting::RestoreSettings() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    SetMusic(data ? data->GetMusicSetting() : true);
    SetSound(data ? data->GetSoundSetting() : true);
    SetVibate(data ? data->GetVibrateSetting() : true);
}

void UISetting::SetMusic(bool isOn) {
    ShowSwitch(bgMusic, txtMusic, iconMusic, isOn, "Music On", "Music Off");
    // The game manager takes the change when there is one; the player data is written directly
    // only without it. SoundManager is told in either case.
    if (IGame* gm = IGame::Instance())
        gm->ToggleMusic(isOn);
    else if (PlayerDataManager* data = PlayerDataManager::Instance())
        data->SetMusicSetting(isOn);
    ButtonSound();
    if (SoundManager* sound = SoundManager::Instance()) sound->SettingMusic(isOn);
}

// Same path as SetMusic, but the last step goes to the effects setting, after the button sound has
// been requested.
void UISetting::SetSound(bool isOn) {
    ShowSwitch(bgSound, txtSound, iconSound, isOn, "Sound On", "Sound Off");
    if (IGame* gm = IGame::Instance())
        gm->ToggleSound(isOn);
    else if (PlayerDataManager* data = PlayerDataManager::Instance())
        data->SetSoundSetting(isOn);
    ButtonSound();
    if (SoundManager* sound = SoundManager::Instance()) sound->SettingFxSound(isOn);
}

// Vibration goes straight to the player data; neither the game manager nor SoundManager takes
// part.
void UISetting::SetVibate(bool isOn) {
    ShowSwitch(bgVibrate, txtVibrate, iconVibrate, isOn, "Vibrate", "Not Vibrate");
    if (PlayerDataManager* data = PlayerDataManager::Instance()) data->SetVibrateSetting(isOn);
    ButtonSound();
}

void UISetting::ToggleMusic() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    // Stored on gives SetMusic(false) and the label "Music Off"; the next press reads that stored
    // off and turns it on again.
    SetMusic(!(data ? data->GetMusicSetting() : true));
}

void UISetting::ToggleSound() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    SetSound(!(data ? data->GetSoundSetting() : true));
}

void UISetting::ToggleVibrate() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    SetVibate(!(data ? data->GetVibrateSetting() : true));
}

void UISetting::Rate() {
    // Needs both the app info and the URL opener in the device registry; there is no fallback
    // here.
    const std::string& id = engine::device::Registry::Get<engine::device::IAppInfo>().Identity().packageId;
    engine::device::Registry::Get<engine::device::IUrlOpener>().OpenStorePage(id);
}

void UISetting::Open() {
    Show(true, true);
    ButtonSound();
}

void UISetting::Close() {
    // The panel is told to hide before the game resumes, so play does not restart first behind it.
    Show(false, true);
    if (IGame* gm = IGame::Instance()) gm->Resume();
    ButtonSound();
}
