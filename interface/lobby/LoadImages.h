#pragma once
// The event shop's custom NextBot face: the player picks a picture from the gallery and,
// after a rewarded video (+10 gold), it becomes the face of their own NextBot. The picture is
// copied into the data folder as "/SavedIcon.png" (byte for byte) and kept as the last entry
// of the face list; Remove gives it up (the file stays, the next pick overwrites it).
//
// Every end of a pick hides the loading overlay: busy, denied, cancelled, unreadable, taken.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class LoadImages : public engine::Component {
  public:
    static constexpr int VideoBonusGold = 10;

    engine::Ref<engine::ui::Button> m_button;
    engine::Ref<engine::ui::Button> btnUpload;
    engine::Ref<engine::ui::Image> m_image;
    engine::Ref<engine::ui::Button> btnRemove;
    engine::Ref<engine::GameObject> iconVideo;
    engine::Event<> OnEquip;

    // Binds the two pick buttons and the remove button.
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    // Shows the picture and Remove while the custom face is in use, else the upload button.
    void Init();
    void OnClickBtnLoadImages();
    void OnClickBtnRemove();
    // Copies the picked file over "/SavedIcon.png" first; only then the face list and the
    // saved flags change, to the loaded picture `texture` (a name from SaveSystem::LoadImage).
    // False (logged, nothing changed) when the copy fails.
    bool SaveTexture(const std::string& texture, const std::filesystem::path& path);

  private:
    void OnPicked(const std::optional<std::filesystem::path>& file);
    void ShowInUse(bool inUse);
    struct Binding {
        engine::Ref<engine::ui::Button> button;
        engine::ListenerId id;
    };
    std::vector<Binding> bindings_;
};
