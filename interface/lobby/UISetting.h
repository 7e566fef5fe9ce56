#pragma once
// The settings panel: music, sound and vibration switches, saved at once ("MusicSetting",
// "SoundSetting", "VibrateSetting"), and a link to the game's page in the app store. Opened
// from the settings buttons of the top bar and the lobby; closing it resumes the game.
#include <vector>

#include "core/ui/UICanvas.h"
#include "engine/scene/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UISetting : public UICanvas {
  public:
    engine::Ref<engine::ui::Button> btnMusic;
    engine::Ref<engine::GameObject> bgMusic;
    engine::Ref<engine::ui::Text> txtMusic;
    std::vector<engine::Ref<engine::ui::Image>> iconMusic;
    engine::Ref<engine::ui::Button> btnSound;
    engine::Ref<engine::GameObject> bgSound;
    engine::Ref<engine::ui::Text> txtSound;
    std::vector<engine::Ref<engine::ui::Image>> iconSound;
    engine::Ref<engine::ui::Button> btnVibrate;
    engine::Ref<engine::GameObject> bgVibrate;
    engine::Ref<engine::ui::Text> txtVibrate;
    std::vector<engine::Ref<engine::ui::Image>> iconVibrate;
    engine::Ref<engine::ui::Button> btnRateUs;

    // Binds the switches and the rating link, then applies the saved settings.
    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    void RestoreSettings();
    void SetMusic(bool isOn);
    void SetSound(bool isOn);
    // (sic) the vibration switch.
    void SetVibate(bool isOn);
    void ToggleMusic();
    void ToggleSound();
    void ToggleVibrate();
    // Opens the game's page in the app store by the app's package id.
    void Rate();
    // Shows the panel; button sound.
    void Open();
    // Hides the panel and resumes the game; button sound.
    void Close();

  private:
    struct Binding {
        engine::Ref<engine::ui::Button> button;
        engine::ListenerId id;
    };
    void Bind(const engine::Ref<engine::ui::Button>& button, void (UISetting::*fn)());
    std::vector<Binding> bindings_;
};
