#pragma once
// A pick-up lying in the level.
// For now the least the match flow needs: whether it is live, and its update, counted only.
// The pick-up feature replaces it.
#include "engine/scene/Component.h"

class Collectible : public engine::Component {
  public:
    bool IsAlive() const { return isAlive; }
    void OnUpdate() { ++updateCount; }

    bool isAlive = true;
    int updateCount = 0;
};
