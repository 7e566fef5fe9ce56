/*
 * Looks up the shader property keys the outline code uses. Each key sits in a function-local
 * static, so the lookup happens at the first call and not during program start-up, and later calls
 * return the stored value. C++ makes that first initialisation thread-safe.
 */
#include "interface/outline/OutlineConstants.h"

#include "engine/render/Shader.h"

namespace Plugins::Outline {

namespace {
int Id(std::string_view name) {
    return engine::Shader::PropertyToID(name);
}
}  // namespace

int OutlineConstants::MainTexId() {
    static const int id = Id(MainTexName);
    return id;
}
int OutlineConstants::MaskTexId() {
    static const int id = Id(MaskTexName);
    return id;
}
int OutlineConstants::TempTexId() {
    static const int id = Id(TempTexName);
    return id;
}
int OutlineConstants::ColorId() {
    static const int id = Id(ColorName);
    return id;
}
int OutlineConstants::WidthId() {
    static const int id = Id(WidthName);
    return id;
}
int OutlineConstants::IntensityId() {
    static const int id = Id(IntensityName);
    return id;
}
int OutlineConstants::SamplesId() {
    static const int id = Id(SamplesName);
    return id;
}

}  // namespace Plugins::Outline
