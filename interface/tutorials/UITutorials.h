#pragma once
// The controls overlay of the match screen: children 0 and 1 are its pieces. Outside the lobby
// and the role display it waits `delay` seconds, then shows both pieces; the first key or touch
// that goes down after that closes it (OnTurnOffFPSTuts, which starts the level's side quest)
// and hides its object.
//
// Each level started at displayed level 1 arms it again (shown, `currentTime` 0): that level's
// quest starts only from this touch, so a retried level 1 needs the overlay again. A level
// started at any other displayed level hides it: its quest starts without the overlay.
#include "engine/scene/Component.h"

class UITutorials : public engine::Component {
  public:
    float delay = 1.f;
    // Seconds counted towards `delay` since the overlay was armed.
    float currentTime = 0.f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

  private:
    void ShowPieces(bool show);
    void OnLevelStart();
};
