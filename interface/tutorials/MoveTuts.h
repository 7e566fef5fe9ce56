#pragma once
// The move hint of a tutorial level (towards the exit): its first child is shown once the side
// quest is done; when play ends it is hidden only if the level was won.
#include "engine/scene/Component.h"

class MoveTuts : public engine::Component {
  public:
    void Start() override;
    void OnDestroy() override;

  private:
    void ShowHint(bool show);
    void OnExitIngame();
};
