/*
 * Passes the skin list and the two single content paths to the reflector after the base fields.
 */
#include "core/data/DataTextureSkin.h"

void DataTextureSkin::Reflect(engine::Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("skinTextures", skinTextures);
    r.Field("InvisibleMaterial", InvisibleMaterial);
    r.Field("terroistTexture", terroistTexture);
}
