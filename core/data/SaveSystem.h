#pragma once
// Puts the player's own face picture back into the NextBot face list at start, while
// "CustomSprite" says it is the face in use; the picture is the file "/SavedIcon.png" of the
// data folder, written by the gallery import. It takes the face out again when it goes, so
// the list is as it found it.
//
// A missing or unreadable picture leaves the face list, "CustomSprite" and "EquipNextbot" as
// they are.
#include <optional>
#include <string>

#include "core/data/NextBotData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class SaveSystem : public engine::Component {
  public:
    static constexpr std::string_view SavedIconName = "/SavedIcon.png";

    void Start() override;
    void OnDestroy() override;

    // Loaded pictures are named by this and a number.
    static constexpr std::string_view PictureNamePrefix = "Loaded/Face";

    // Loads a face picture file (anywhere on the device) as a texture of at most 1024 pixels
    // a side; its name (for a sprite, an image, a material), or none when the file holds no
    // picture.
    static std::optional<std::string> LoadImage(const std::string& file);

  private:
    // The face this component appended, and the list it went into.
    engine::Ref<NextBotData> faces_;
    std::string appended_;
};
