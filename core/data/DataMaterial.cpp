#include "core/data/DataMaterial.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_ASSET(DataMaterial)

void DataMaterial::Reflect(engine::Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("dictMaterialsBody", dictMaterialsBody);
    r.Field("dictMaterialsDead", dictMaterialsDead);
}
