#pragma once
// Body and dead-body materials by name (content paths). Nothing in the game reads it yet.
#include <map>
#include <string>

#include "engine/scene/Content.h"

class DataMaterial : public engine::DataAsset {
  public:
    std::map<std::string, std::string> dictMaterialsBody;
    std::map<std::string, std::string> dictMaterialsDead;

    void Reflect(engine::Reflector& r) override;
};
