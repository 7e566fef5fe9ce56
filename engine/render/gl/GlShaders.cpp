#include "engine/render/gl/GlShaders.h"

namespace engine::gl {

// Written for both "#version 330 core" and "#version 300 es"; the backend puts the version
// line (and the precision ES needs) in front of each when it compiles them.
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
out vec3 vWorld;
out vec3 vLocal;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec2 vNdc;
void main() {
    vColor = aColor;
    if (uMode == 1 || uMode == 3) {  // 3: the same triangle at the far plane (the sky)
        vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
        vUV = p;
        vNdc = p * 2.0 - 1.0;
        vWorld = vec3(0.0);
        vLocal = vec3(0.0);
        vNormal = vec3(0.0, 0.0, 1.0);
        vColor = vec4(1.0);
        gl_Position = vec4(vNdc, uMode == 3 ? 1.0 : 0.0, 1.0);
        return;
    }
    if (uMode == 2) {
        vec2 c = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
        vUV = uQuadUV.xy + c * uQuadUV.zw;
        vNdc = mix(uQuadRect.xy, uQuadRect.zw, c);
        vWorld = vec3(0.0);
        vLocal = vec3(c, 0.0);
        vNormal = vec3(0.0, 0.0, 1.0);
        vColor = vec4(1.0);
        gl_Position = vec4(vNdc, 0.0, 1.0);
        return;
    }
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vLocal = aPos;
    vNormal = normalize(uNormalMat * aNormal);
    vUV = aUV;
    gl_Position = uViewProj * w;
    vNdc = gl_Position.xy / max(gl_Position.w, 1e-5);
}
)";

// The fragment shader is compiled once per shader kind, with KIND defined to the kind's
// number: a software rasterizer runs every branch of a shader, so each program keeps only its own.
const char* const kFragmentShader = R"(
in vec3 vWorld;
in vec3 vLocal;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec2 vNdc;
out vec4 oColor;

uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec4 uMainST;  // scale xy, offset zw
uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uPointPos[4];
uniform vec3 uPointColor[4];
uniform float uPointRange[4];
uniform int uPointCount;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // start, end, density
uniform float uCutOff;
uniform vec4 uCutOffColor;
uniform float uTransparent;
uniform float uStrength;
uniform vec4 uBackColor;
uniform float uTransparency;
uniform float uBlood;
uniform vec4 uSkyColor;
uniform vec4 uHorizonColor;
uniform vec4 uGroundColor;
uniform mat4 uInvViewProj;
uniform sampler2D uMaskTex;
uniform vec2 uMaskTexel;  // one pixel of the picture blurred, in uv
uniform float uSamples[32];
uniform float uWidth;
uniform float uIntensity;
uniform float uCutoff;
uniform vec3 uEmission;
uniform vec4 uMaskChannel;  // the one channel of the mask the outline reads

vec3 Lighting(vec3 n) {
    vec3 l = uAmbient + uSunColor * max(dot(n, -uSunDir), 0.0);
    for (int i = 0; i < 4; ++i) {
        if (i >= uPointCount) break;
        vec3 d = uPointPos[i] - vWorld;
        float dist = length(d);
        float att = clamp(1.0 - dist / max(uPointRange[i], 1e-3), 0.0, 1.0);
        l += uPointColor[i] * att * att * max(dot(n, d / max(dist, 1e-4)), 0.0);
    }
    return l;
}

vec3 Fog(vec3 c) {
    if (uFogMode == 0) return c;
    float d = length(vWorld - uCameraPos);
    float f;
    if (uFogMode == 1) f = clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-3), 0.0, 1.0);
    else if (uFogMode == 2) f = exp(-uFogParams.z * d);
    else f = exp(-(uFogParams.z * d) * (uFogParams.z * d));
    return mix(uFogColor, c, f);
}

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

vec3 Sky(vec3 dir) {
    float t = dir.y;
    if (t >= 0.0) return mix(uHorizonColor.rgb, uSkyColor.rgb, pow(t, 0.5));
    return mix(uHorizonColor.rgb, uGroundColor.rgb, min(-t * 4.0, 1.0));
}

void main() {
    vec2 uv = vUV * uMainST.xy + uMainST.zw;
#if KIND == 7  // sky
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    oColor = vec4(Sky(normalize(far.xyz / far.w - uCameraPos)), 1.0);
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
    vec4 base = tex * uColor * vColor;
#if KIND == 0 || KIND == 2
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
#endif
#if KIND == 0  // lit
    oColor = vec4(Fog(base.rgb * Lighting(n) + uEmission), base.a);
#elif KIND == 1  // unlit
    oColor = vec4(Fog(base.rgb), base.a);
#elif KIND == 2  // body: the monster colour below the cut-off, a white flash on damage
    vec3 c = vLocal.y < uCutOff ? uCutOffColor.rgb * tex.rgb : base.rgb;
    c = c * Lighting(n) + uEmission;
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
