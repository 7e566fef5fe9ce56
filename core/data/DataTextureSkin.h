#pragma once
// The skin textures characters wear (bots draw theirs from a bag by index), the material of
// an invisible character and the texture of the terrorist quest's target. Textures and
// materials are content paths.
#include <string>
#include <vector>

#include "engine/scene/Content.h"

class DataTextureSkin : public engine::DataAsset {
  public:
    struct SkinTexture {
        std::string studentTexture;

        void Reflect(engine::Reflector& r) { r.Field("studentTexture", studentTexture); }
    };

    // Indexed by skin id.
    std::vector<SkinTexture> skinTextures;
    std::string InvisibleMaterial;
    std::string terroistTexture;

    void Reflect(engine::Reflector& r) override;
};
