#include "engine/render/gl/GlShaders.h"

namespace engine::gl {

// Written for both "#version 330 core" and "#version 300 es"; the backend puts the version
// line (and the precision ES needs) in front of each when it compiles them.
// What the fragment stage needs from the draw or the frame reaches it through the vertex
// stage: a software rasterizer reads a uniform once per pixel, but a flat input once per block of
// pixels, and a value that is a straight function of the position is interpolated exactly.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform int uMode;  // 0 mesh, 1 full-screen triangle, 2 screen quad, 3 full-screen at the far plane
uniform vec4 uQuadRect;  // screen quad in clip space: x0, y0, x1, y1
uniform vec4 uQuadUV;    // x, y, w, h
uniform vec4 uMainST;    // scale xy, offset zw
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uPointPos[4];
uniform vec3 uPointColor[4];
uniform float uPointRange[4];  // one over each light's range; 0 for a light not there
uniform vec3 uEmission;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec4 uSkyColor;
uniform vec4 uHorizonColor;
uniform vec4 uGroundColor;
out vec3 vWorld;
out vec3 vLocal;
out vec3 vNormal;
out vec2 vUV;
out vec3 vSkyDir;  // from the camera to the far plane: straight across the screen, so exact
flat out vec4 vSkyColor;
flat out vec4 vHorizonColor;
flat out vec4 vGroundColor;
out vec2 vTexUV;  // the main texture's uv: the material's scale and offset applied
out vec4 vTint;   // the vertex colour times the material colour
// From the point to each point light, in units of the light's range.
out vec3 vLight0;
out vec3 vLight1;
out vec3 vLight2;
out vec3 vLight3;
flat out vec4 vPointR;  // the point lights' colours, a channel each
flat out vec4 vPointG;
flat out vec4 vPointB;
flat out vec4 vAmbient;  // w: the emission's red
flat out vec4 vSunColor;  // w: the emission's green
flat out vec4 vToSun;  // w: the emission's blue

void main() {
    // No branches: uniforms read inside one are fetched vertex by vertex, so every mode's values
    // are worked out and the mode picks among them.
    bool full = uMode == 1 || uMode == 3;  // 3: the same triangle at the far plane (the sky)
    bool quad = uMode == 2;
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 c = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    vec4 w = uModel * vec4(aPos, 1.0);
    vec4 clip = uViewProj * w;
    vec2 quadNdc = mix(uQuadRect.xy, uQuadRect.zw, c);
    vec2 quadUV = uQuadUV.xy + c * uQuadUV.zw;
    vec3 normal = normalize(uNormalMat * aNormal);

    vWorld = full || quad ? vec3(0.0) : w.xyz;
    vLocal = full ? vec3(0.0) : quad ? vec3(c, 0.0) : aPos;
    vNormal = full || quad ? vec3(0.0, 0.0, 1.0) : normal;
    vUV = full ? corner : quad ? quadUV : aUV;
    vec4 far = uInvViewProj * vec4(corner * 2.0 - 1.0, 1.0, 1.0);
    vSkyDir = far.xyz / far.w - uCameraPos;
    vSkyColor = uSkyColor;
    vHorizonColor = uHorizonColor;
    vGroundColor = uGroundColor;
    gl_Position = full ? vec4(corner * 2.0 - 1.0, uMode == 3 ? 1.0 : 0.0, 1.0)
                       : quad ? vec4(quadNdc, 0.0, 1.0) : clip;
    vec4 color = full || quad ? vec4(1.0) : aColor;

    vTexUV = vUV * uMainST.xy + uMainST.zw;
    vTint = color * uColor;
    vPointR = vec4(uPointColor[0].r, uPointColor[1].r, uPointColor[2].r, uPointColor[3].r);
    vPointG = vec4(uPointColor[0].g, uPointColor[1].g, uPointColor[2].g, uPointColor[3].g);
    vPointB = vec4(uPointColor[0].b, uPointColor[1].b, uPointColor[2].b, uPointColor[3].b);
    vAmbient = vec4(uAmbient, uEmission.r);
    vSunColor = vec4(uSunColor, uEmission.g);
    vToSun = vec4(-uSunDir, uEmission.b);
    vLight0 = (uPointPos[0] - vWorld) * uPointRange[0];
    vLight1 = (uPointPos[1] - vWorld) * uPointRange[1];
    vLight2 = (uPointPos[2] - vWorld) * uPointRange[2];
    vLight3 = (uPointPos[3] - vWorld) * uPointRange[3];
}
)";

// The fragment shader is compiled once per shader kind, with KIND defined to the kind's
// number: a software rasterizer runs every branch of a shader, so each program keeps only its own.
const char* const kFragmentShader = R"(
in vec3 vWorld;
in vec3 vLocal;
in vec3 vNormal;
in vec2 vUV;
in vec3 vSkyDir;
flat in vec4 vSkyColor;
flat in vec4 vHorizonColor;
flat in vec4 vGroundColor;
in vec2 vTexUV;
in vec4 vTint;
in vec3 vLight0;
in vec3 vLight1;
in vec3 vLight2;
in vec3 vLight3;
flat in vec4 vPointR;
flat in vec4 vPointG;
flat in vec4 vPointB;
flat in vec4 vAmbient;
flat in vec4 vSunColor;
flat in vec4 vToSun;
out vec4 oColor;

uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // start, end, density
uniform float uCutOff;
uniform vec4 uCutOffColor;
uniform float uTransparent;
uniform float uStrength;
uniform vec4 uBackColor;
uniform float uTransparency;
uniform float uBlood;
uniform sampler2D uMaskTex;
uniform vec2 uMaskTexel;  // one pixel of the picture blurred, in uv
uniform float uSamples[32];
uniform float uWidth;
uniform float uIntensity;
uniform float uCutoff;
uniform vec4 uMaskChannel;  // the one channel of the mask the outline reads

// How much of a point light reaches the point, from the vector to it in units of its range.
float PointLight(vec3 n, vec3 e) {
    float e2 = max(dot(e, e), 1e-8);
    float inv = inversesqrt(e2);
    float att = clamp(1.0 - e2 * inv, 0.0, 1.0);
    return att * att * max(dot(n, e), 0.0) * inv;
}

vec3 Lighting(vec3 n) {
    vec4 k = vec4(PointLight(n, vLight0), PointLight(n, vLight1), PointLight(n, vLight2),
                  PointLight(n, vLight3));
    return vAmbient.rgb + vSunColor.rgb * max(dot(n, vToSun.xyz), 0.0) +
           vec3(dot(k, vPointR), dot(k, vPointG), dot(k, vPointB));
}

vec3 Emission() { return vec3(vAmbient.w, vSunColor.w, vToSun.w); }

// FOG is the fog mode, compiled in: 0 none, 1 linear, 2 exponential, 3 exponential squared.
vec3 Fog(vec3 c) {
#if FOG == 0
    return c;
#else
    float d = length(vWorld - uCameraPos);
#if FOG == 1
    float f = clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-3), 0.0, 1.0);
#elif FOG == 2
    float f = exp(-uFogParams.z * d);
#else
    float f = exp(-(uFogParams.z * d) * (uFogParams.z * d));
#endif
    return mix(uFogColor, c, f);
#endif
}

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

vec3 Sky(vec3 dir) {
    float t = dir.y;
    if (t >= 0.0) return mix(vHorizonColor.rgb, vSkyColor.rgb, sqrt(t));
    return mix(vHorizonColor.rgb, vGroundColor.rgb, min(-t * 4.0, 1.0));
}

void main() {
    vec2 uv = vTexUV;
#if KIND == 7  // sky
    oColor = vec4(Sky(normalize(vSkyDir)), 1.0);
#elif KIND == 8  // solid
    oColor = uColor;
#elif KIND == 9  // outline mask: the silhouette
    oColor = vec4(1.0);
#elif KIND == 10  // outline mask, alpha-tested
    if (texture(uMainTex, uv).a * uColor.a < uCutoff) discard;
    oColor = vec4(1.0);
#elif KIND == 11 || KIND == 12  // outline blur: along x into a one-channel target, then along y
    // Several masks may share the targets, a channel each: the first blur blurs every channel
    // (the draw writes only its own), the second reads its own.
#if KIND == 12
    // Over the object itself nothing is drawn: the outline only rings it.
    if (dot(texture(uMaskTex, vUV), uMaskChannel) > 0.0) discard;
    vec2 stepUV = vec2(0.0, uMaskTexel.y);
#define TAP(uv) dot(texture(uMainTex, uv), uMaskChannel)
    float blur;
#else
    vec2 stepUV = vec2(uMaskTexel.x, 0.0);
#define TAP(uv) texture(uMainTex, uv)
    vec4 blur;
#endif
    // Weights past twice the deviation (the width) add under 5%: the taps stop there. Two
    // neighbouring taps are one filtered fetch between them, placed by their weights.
    int taps = int(min(ceil(uWidth), 31.0));
    blur = uSamples[0] * TAP(vUV);
    for (int i = 1; i <= taps; i += 2) {
        float w0 = uSamples[i];
        float w1 = i + 1 <= taps ? uSamples[i + 1] : 0.0;
        float w = w0 + w1;
        if (w <= 0.0) break;
        vec2 o = stepUV * (float(i) + w1 / w);
        blur += w * (TAP(vUV + o) + TAP(vUV - o));
    }
#if KIND == 12
    float a = min(blur * uIntensity, 1.0) * uColor.a;
    if (a <= 0.0) discard;
    oColor = vec4(uColor.rgb, a);
#else
    oColor = blur;
#endif
#else
#if PLAIN  // no main texture: white
    vec4 tex = vec4(1.0);
#else
    vec4 tex = texture(uMainTex, uv);
#endif
    vec4 base = tex * vTint;
#if KIND == 0 || KIND == 2
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
#endif
#if KIND == 0  // lit
    oColor = vec4(Fog(base.rgb * Lighting(n) + Emission()), base.a);
#elif KIND == 1  // unlit
    oColor = vec4(Fog(base.rgb), base.a);
#elif KIND == 2  // body: the monster colour below the cut-off, a white flash on damage
    vec3 c = vLocal.y < uCutOff ? uCutOffColor.rgb * tex.rgb : base.rgb;
    c = c * Lighting(n) + Emission();
    c = mix(c, vec3(1.0), clamp(uTransparent, 0.0, 1.0));
    oColor = vec4(Fog(c), base.a);
#elif KIND == 3  // face: dissolves into the back colour
    float grain = Hash(floor(uv * 48.0));
    float keep = step(uStrength, grain) * step(uStrength, 0.999);
    oColor = mix(uBackColor, base, keep);
#elif KIND == 4  // lens overlay: a tint at its transparency and a red edge
    float edge = smoothstep(0.35, 0.75, length(vUV - 0.5));
    float bloodA = clamp(uBlood, 0.0, 1.0) * edge;
    vec3 c = mix(uColor.rgb * tex.rgb, vec3(0.55, 0.0, 0.0), bloodA);
    oColor = vec4(c, max(clamp(uTransparency, 0.0, 1.0) * tex.a, bloodA));
#else  // sprite, particle
    if (base.a < 0.004) discard;
    oColor = base;
#endif
#endif
}
)";

}  // namespace engine::gl
