#include "core/data/DataTextureSkin.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_ASSET(DataTextureSkin)

void DataTextureSkin::Reflect(engine::Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("skinTextures", skinTextures);
    r.Field("InvisibleMaterial", InvisibleMaterial);
    r.Field("terroistTexture", terroistTexture);
}
