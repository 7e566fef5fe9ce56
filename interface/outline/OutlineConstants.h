#pragma once
// The names the outline shaders read, their property keys and the shader passes.
#include <string_view>

namespace Plugins::Outline {

struct OutlineConstants {
    static constexpr std::string_view MainTexName = "_MainTex";
    static constexpr std::string_view MaskTexName = "_MaskTex";
    static constexpr std::string_view TempTexName = "_TempTex";
    static constexpr std::string_view ColorName = "_Color";
    static constexpr std::string_view WidthName = "_Width";
    static constexpr std::string_view IntensityName = "_Intensity";
    static constexpr std::string_view SamplesName = "_Samples";

    // Property keys, looked up once.
    static int MainTexId();
    static int MaskTexId();
    static int TempTexId();
    static int ColorId();
    static int WidthId();
    static int IntensityId();
    static int SamplesId();

    static constexpr int RenderShaderDefaultPassId = 0;
    static constexpr int RenderShaderAlphaTestPassId = 1;
    static constexpr int OutlineShaderHPassId = 0;
    static constexpr int OutlineShaderVPassId = 1;
};

}  // namespace Plugins::Outline
