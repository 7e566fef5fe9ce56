#pragma once
// Watches the network while the remote switch "config_check_internet" is on (the default):
// every `interval` seconds of real time it asks the device; without a network it shows the
// notice (its first child) and freezes the game (time scale 0) until a check finds the
// network again, which hides the notice and gives back the time scale of before the notice
// (a game the player had paused stays paused behind its pause screen).
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

class PopupNoInternet : public engine::Component {
  public:
    // Seconds of real time between checks.
    float interval = 10;

    void Start() override;
    void Reflect(engine::Reflector& r) override;

  private:
    engine::Routine Watch();
    bool NoticeShowing() const;
    void SetNotice(bool show);

    // The time scale in force when the notice went up.
    float timeScaleBeforeNotice_ = 1;
};
