/*
 * Binds the two material tables to their field names, after the base asset's fields.
 */
#include "core/data/DataMaterial.h"

void DataMaterial::Reflect(engine::Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("dictMaterialsBody", dictMaterialsBody);
    r.Field("dictMaterialsDead", dictMaterialsDead);
}
