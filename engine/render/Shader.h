#pragma once
// Shader kinds and material property ids.
//
// The renderer has a fixed set of shader kinds; each reads the named properties below.
//   Lit      "_Color"/"_BaseColor", "_MainTex"/"_BaseMap" (offset, scale): lit by the scene's lights, fogged
//   Unlit    the same without light
//   Body     Lit, plus "_CutOffHeight" (object-space height: below it the body takes "_CutOffColor",
//            the monster look; a very low value keeps the plain look) and "_Transparent" (0..1, a
//            white damage flash)
//   Face     a picture that dissolves: "_Strength" 0 whole .. 1 gone, "_BackColor" the tint behind
//   Lens     full-screen tint: "_Color" with "_Transparency" as its alpha, "_Blood" 0..1 a red edge
//   Sprite   unlit, texture times colour times vertex colour, blended
//   Particle the same, additive by default
//   Sky      a vertical gradient: "_SkyColor" above, "_HorizonColor", "_GroundColor" below
//   Solid    one colour, no light ("_Color"): override draws, masks
//   OutlineMask        writes 1 into every channel (an outline's silhouette), unblended
//   OutlineMaskCutout  the same where "_MainTex"'s alpha times "_Color"'s reaches "_Cutoff" (0.5)
//   OutlineBlurH       full-screen: "_MainTex" blurred along x with the weights "_Samples" (offsets
//                      0..31 pixels, taps out to "_Width"), each channel apart, unblended
//   OutlineBlurV       full-screen: channel "_MaskChannel" (0 red .. 3 alpha) of "_MainTex"
//                      blurred along y the same way; where that channel of "_MaskTex" is 0 draws
//                      "_Color" at alpha min(blur x "_Intensity", 1) over the target
// Every kind writes only the channels "_ColorMask" names (red 8, green 4, blue 2, alpha 1; all
// when unset), so several masks can share one target, a channel each.
#include <string>
#include <string_view>

namespace engine {

enum class ShaderKind {
    Lit,
    Unlit,
    Body,
    Face,
    Lens,
    Sprite,
    Particle,
    Sky,
    Solid,
    OutlineMask,
    OutlineMaskCutout,
    OutlineBlurH,
    OutlineBlurV,
};

class Shader {
  public:
    // Stable for the run; the same name always gives the same id.
    static int PropertyToID(std::string_view name);
    static const std::string& IDToName(int id);
    // "Lit", "Body", ...; false for an unknown name.
    static bool KindFromName(std::string_view name, ShaderKind& out);
    static const char* KindName(ShaderKind kind);
    // Opaque kinds draw at queue 2000, blended ones at 3000.
    static int DefaultQueue(ShaderKind kind);

    // Ids the renderer reads, looked up once.
    struct Ids {
        int color, baseColor, mainTex, baseMap, cutOffHeight, cutOffColor, transparent, strength, backColor,
            transparency, blood, skyColor, horizonColor, groundColor, maskTex, emission, width, intensity,
            samples, cutoff, colorMask, maskChannel;
    };
    static const Ids& ids();
};

}  // namespace engine
