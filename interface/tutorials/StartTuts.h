#pragma once
// The start hint of a tutorial level: its first child is shown when the level starts and
// hidden once the side quest is done.
#include "engine/scene/Component.h"

class StartTuts : public engine::Component {
  public:
    void Start() override;
    void OnDestroy() override;

  private:
    void ShowHint(bool show);
};
