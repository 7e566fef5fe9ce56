#pragma once
// The pick-up pool owned by the game manager.
// For now it holds no templates: it hands out nothing and takes pick-ups back by destroying
// them. The pick-up feature replaces it.
#include "engine/scene/GameObject.h"
#include "world/Collectible.h"

class CollectibleContainer {
  public:
    void ReturnCollectible(Collectible* collectible) {
        if (collectible) engine::Object::Destroy(collectible->gameObject());
    }
};
