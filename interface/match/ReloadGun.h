#pragma once
// The reload screen of a match: over one second a cursor runs from leftSpot to rightSpot while
// the bar fills; then the player's gun reloads and the screen closes. It takes no input.
#include "core/ui/UICanvas.h"
#include "engine/time/Routine.h"

namespace engine::ui {
class Image;
}
class Character;

class ReloadGun : public UICanvas {
  public:
    static constexpr float WIDTH = 966;           // nothing reads it
    engine::Ref<engine::ui::Image> bonusSection;  // nothing reads it
    engine::Ref<engine::ui::Image> cursor;
    engine::Ref<engine::ui::Image> progressImage;  // the bar, scaled on x
    engine::Ref<engine::Transform> leftSpot;
    engine::Ref<engine::Transform> rightSpot;
    // Progress: 0 at the start, 1 or more when done.
    float value = 0;
    float range = 1;  // nothing reads it

    static constexpr float CursorTime = 1;

    // Starts the cursor from leftSpot.
    void Init();
    // Each frame: value = t / duration, the cursor at that fraction between the spots and the
    // bar scaled to it on x; at the end the bar full and the cursor at rightSpot.
    engine::Routine CursorTweening(float duration);
    // Once value reaches 1: the player's gun reloads (with no gun nothing does), the reload
    // sound plays and the screen closes.
    void Update() override;
    void OnDisable() override;
    // The character holds a gun, whichever of the gunner roles it is.
    static bool IsGunner(Character* character);

    void Reflect(engine::Reflector& r) override;

  private:
    void PlaceCursor(float fraction);
};
