#pragma once
// NavMeshSettings: put on any object of a level scene to choose what its navigation mesh is
// baked for. The first one found in the scene counts.
#include "engine/nav/NavBakeSettings.h"
#include "engine/scene/Component.h"

namespace engine {

class NavMeshSettings : public Component {
  public:
    NavBakeSettings settings;

    void Reflect(Reflector& r) override;
};

}  // namespace engine
