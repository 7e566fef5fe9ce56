#pragma once
// The hints of a level with the Baby role: children 0 and 1. At displayed level 1 both start
// hidden, elsewhere both shown; putting the baby into its crib hides the whole object.
#include "engine/scene/Component.h"

class BabyTuts : public engine::Component {
  public:
    void Start() override;
    void OnDestroy() override;
};
