/*
 * Draws meshes, sky, full-screen passes, screen quads and loose triangles through OpenGL, making
 * GPU copies of meshes, textures and shader programs when they are first needed. A draw typically
 * picks a program with Use, loads the camera values with SetFrame and the material with
 * ApplyMaterial, sets blend and depth state, then issues the call. The caches in Impl are keyed by
 * object address and checked by version or size, so objects must be forgotten when they die. Calls
 * need the GL context current, and SetTarget has to come before drawing.
 */
#include "engine/render/gl/GlBackend.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlShaders.h"

namespace engine {

namespace {

// Buffers of one mesh. `version` is the mesh version last uploaded; MeshBuffers uploads again when
// the two differ.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    bool hasColors = false;
};

// Serves pictures and render targets alike. Pictures are checked by version, targets by width and
// height.
struct GpuTexture {
    GLuint id = 0;
    uint64_t version = 0;
    // Render targets only.
    GLuint fbo = 0, depth = 0;
    int width = 0, height = 0;
};

// Build fills this by position, so a new member needs its name at the same place in the list
// there. The members share one type, so the compiler would not notice a swap. A uniform that a
// program does not use gets location -1, which glUniform calls ignore.
struct Uniforms {
    GLint model, viewProj, normalMat, mode, quadRect, quadUV, color, mainTex, mainST, cameraPos, ambient,
        sunDir, sunColor, pointPos, pointColor, pointRange, fogColor, fogParams, cutOff, cutOffColor,
        transparent, strength, backColor, transparency, blood, skyColor, horizonColor, groundColor,
        invViewProj, maskTex, maskTexel, emission, samples, width, intensity, cutoff, maskChannel;
};

// Returns 0 on failure with the driver's log in `error`, cut to what fits the buffer. On success
// the caller owns the shader.
GLuint Compile(GLenum type, const char* src, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

// One compiled variant. An id of 0 with `failed` unset means not built yet; `failed` stops a
// broken shader from being compiled and logged again at each draw.
struct Program {
    GLuint id = 0;
    Uniforms u{};
    // The starting value is one that ordinary serials do not reach, so the first camera frame is
    // loaded.
    uint64_t frameSerial = ~uint64_t(0);  // the camera frame whose values are set
    bool failed = false;
};

// Counted from the last enumerator. A kind placed after OutlineBlurV would fall outside the table,
// and Use would draw it as kind 0.
constexpr int kKinds = static_cast<int>(ShaderKind::OutlineBlurV) + 1;
constexpr int kFogModes = 4;  // none, linear, exponential, exponential squared

struct GlBackend::Impl {
    std::string header;  // the version line (and precisions) every shader starts with
    GLuint vertexShader = 0;
    // Two programs a kind: textured, and plain (no texture fetch) for materials that have no
    // main texture (the level's lit and unlit surfaces): a sample per pixel saved on a
    // software rasteriser.
    // Each of those once more for each fog mode, which is compiled in; a level uses one.
    std::array<Program, kKinds * 2 * kFogModes> programs;
    // The program last given to glUseProgram. Code that switches programs must update it, or Use
    // will skip a switch that is needed.
    GLuint current = 0;
    // The core profile refuses to draw without a vertex array bound, so draws without vertex data
    // bind this empty one.
    GLuint emptyVao = 0;
    GLuint triangleVao = 0, triangleVbo = 0;  // streamed ColorVertex data
    size_t triangleCapacity = 0;              // bytes the buffer holds
    Vec4 viewport{0};                         // of the bound target, where the scissor goes back to
    // The maps are keyed by raw address; ForgetMesh and ForgetTexture remove the entries, so that
    // a new object at the same address does not inherit old buffers.
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture*, GpuTexture> textures;
    // The picture being drawn of each double-buffered target; `textures` holds the one shown.
    std::unordered_map<const Texture*, GpuTexture> drawing;
    int targetHeight = 0;

    // Returns the GL name of an up-to-date copy, with white standing in for null. For a
    // double-buffered target this is the picture being shown, not the one being drawn. An upload
    // binds to the active texture unit, and callers bind the returned name themselves.
    GLuint TextureId(Texture* t) {
        if (!t) t = Texture2D::White();
        GpuTexture& g = textures[t];
        if (auto* rt = dynamic_cast<RenderTexture*>(t)) {
            EnsureTarget(*rt, g);
            return g.id;
        }
        auto* t2 = static_cast<Texture2D*>(t);
        if (g.id && g.version == t->version()) return g.id;
        if (!g.id) glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        // For a picture from a file this is usually where the decoding happens, as pixels()
        // decodes on first use.
        const auto& px = t2->pixels();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2->width(), t2->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     px.data());
        bool mips = t2->mipmaps();
        if (mips) glGenerateMipmap(GL_TEXTURE_2D);
        GLint mag = t->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        // A mipmap filter on a texture without mipmaps would make it incomplete and unusable for
        // sampling, so the choice depends on `mips`. Filter and wrap modes are sent along with the
        // pixels, so changing them takes effect at the next upload.
        GLint min =
            t->filterMode == FilterMode::Point ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        GLint wrap = t->wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        g.version = t->version();
        return g.id;
    }

    // Creates the target's objects, or replaces them after a size change; replacing loses the old
    // picture. With a matching size it returns before touching any GL state.
    void EnsureTarget(RenderTexture& rt, GpuTexture& g) {
        if (g.fbo && g.width == rt.width() && g.height == rt.height()) return;
        Free(g);
        g.width = rt.width();
        g.height = rt.height();
        // Made while drawing elsewhere too (when first shown): that target stays bound.
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        bool r8 = rt.format() == RenderTexture::Format::R8;
        glTexImage2D(GL_TEXTURE_2D, 0, r8 ? GL_R8 : GL_RGBA8, g.width, g.height, 0, r8 ? GL_RED : GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        GLint f = rt.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &g.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.id, 0);
        // Any positive depthBits gets the same 24-bit depth buffer, and 0 gets none.
        if (rt.depthBits() > 0) {
            glGenRenderbuffers(1, &g.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, g.width, g.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("render: target '", rt.name(), "' ", g.width, "x", g.height, " is incomplete");
        // Shown before anything is drawn into it (a double-buffered target's first frame): clear.
        GLboolean colorMask[4], depthMask = GL_TRUE;
        // glClear obeys the write masks and the scissor, and this can run in the middle of
        // preparing another draw. The masks are therefore saved, opened for the clear and put
        // back. The scissor test is simply turned on again, since SetTarget keeps it on while
        // drawing.
        glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
        glDepthMask(depthMask);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    }

    // Resetting the struct to zeros makes a second Free harmless and lets EnsureTarget build into
    // the same entry.
    static void Free(GpuTexture& g) {
        if (g.fbo) glDeleteFramebuffers(1, &g.fbo);
        if (g.depth) glDeleteRenderbuffers(1, &g.depth);
        if (g.id) glDeleteTextures(1, &g.id);
        g = {};
    }

    // Returns the mesh's buffers, uploading when the version has changed. The pointer stays good
    // while other meshes are added, because an unordered_map does not move its elements;
    // ForgetMesh ends its life.
    GpuMesh* MeshBuffers(const Mesh* m) {
        GpuMesh& g = meshes[m];
        if (g.vao && g.version == m->version()) return &g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        const size_t n = m->vertices().size();
        // An optional array counts only if it has one entry per vertex. Otherwise the vertices get
        // an upward normal, zero texture coordinates or white.
        const bool normals = m->normals().size() == n, uvs = m->uv().size() == n,
                   colors = m->colors().size() == n;
        // Interleaved: position 3, normal 3, uv 2, colour 4.
        std::vector<float> data(n * 12);
        for (size_t i = 0; i < n; ++i) {
            float* d = &data[i * 12];
            const Vec3& p = m->vertices()[i];
            d[0] = p.x, d[1] = p.y, d[2] = p.z;
            Vec3 nn = normals ? m->normals()[i] : Vec3(0, 1, 0);
            d[3] = nn.x, d[4] = nn.y, d[5] = nn.z;
            Vec2 t = uvs ? m->uv()[i] : Vec2(0);
            d[6] = t.x, d[7] = t.y;
            Color c = colors ? m->colors()[i] : Color::White();
            d[8] = c.r, d[9] = c.g, d[10] = c.b, d[11] = c.a;
        }
        // A hint to the driver: meshes marked dynamic are expected to be uploaded again often.
        GLenum usage = m->dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     usage);
        // The index buffer binding is stored in the vertex array object, so g.vao must be bound
        // before this. Draw then needs to bind just the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->indices().size() * sizeof(uint32_t)),
                     m->indices().data(), usage);
        const GLsizei stride = 12 * sizeof(float);
        const GLint sizes[4] = {3, 3, 2, 4};
        size_t offset = 0;
        // The four attributes start at bytes 0, 12, 24 and 32 of a 48-byte vertex. DrawTriangles
        // uses the same locations for position, normal, uv and colour.
        for (GLuint a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset));
            offset += static_cast<size_t>(sizes[a]) * sizeof(float);
        }
        g.version = m->version();
        g.hasColors = colors;
        return &g;
    }

    // Property lookup: the block, then the material, then the globals.
    struct Props {
        const MaterialProperties* block;
        const MaterialProperties& mat;
        const MaterialProperties* globals;
        // Taking the finder as a member pointer lets one search order serve colours, floats,
        // textures and arrays. The first hit wins, and null means that no level sets the property.
        template <class T, class F>
        const T* Find(F f, int id) const {
            if (block)
                if (const T* v = (block->*f)(id)) return v;
            if (const T* v = (mat.*f)(id)) return v;
            if (globals)
                if (const T* v = (globals->*f)(id)) return v;
            return nullptr;
        }
        Color GetColor(int id, const Color& def) const {
            const Color* c = Find<Color>(&MaterialProperties::FindColor, id);
            return c ? *c : def;
        }
        float GetFloat(int id, float def) const {
            const float* f = Find<float>(&MaterialProperties::FindFloat, id);
            return f ? *f : def;
        }
        // A slot may be found and still hold no texture, so callers check the slot and its texture
        // separately.
        const TextureSlot* GetTexture(int id) const {
            return Find<TextureSlot>(&MaterialProperties::FindTexture, id);
        }
    };

    static void SetColor(GLint loc, const Color& c) { glUniform4f(loc, c.r, c.g, c.b, c.a); }

    // Loads the material's values into `prog`, which must be the current program because glUniform
    // writes to that one. Nothing is remembered between draws, so the values are sent each time.
    // It also sets the colour write mask and leaves texture unit 0 active.
    void ApplyMaterial(Program& prog, const Material& m, ShaderKind kind, const MaterialProperties* block,
                       const MaterialProperties* globals, const Color& tint) {
        const auto& ids = Shader::ids();
        const Uniforms& u = prog.u;
        Props p{block, m.properties(), globals};
        // `color` is looked for in the block, the material and the globals before `baseColor` is
        // tried at all. A global `color` therefore wins over a `baseColor` in the block.
        Color c = p.GetColor(ids.color, p.GetColor(ids.baseColor, Color::White()));
        SetColor(u.color, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        const TextureSlot* main = p.GetTexture(ids.mainTex);
        // An empty main slot gives way to the base map if that has a texture. If neither has one,
        // white is bound, and the colour alone shows.
        if (!main || !main->texture) {
            const TextureSlot* base = p.GetTexture(ids.baseMap);
            if (base && base->texture) main = base;
        }
        // The silhouette samples nothing, and a global "_MainTex" may be the very mask it draws into.
        if (kind == ShaderKind::OutlineMask) main = nullptr;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureId(main ? main->texture.get() : nullptr));
        Vec2 scale = main ? main->scale : Vec2(1), offset = main ? main->offset : Vec2(0);
        glUniform4f(u.mainST, scale.x, scale.y, offset.x, offset.y);
        glUniform1f(u.cutOff, p.GetFloat(ids.cutOffHeight, -1e9f));
        SetColor(u.cutOffColor, p.GetColor(ids.cutOffColor, Color(0.35f, 0.08f, 0.08f, 1)));
        glUniform1f(u.transparent, p.GetFloat(ids.transparent, 0.f));
        glUniform1f(u.strength, p.GetFloat(ids.strength, 0.f));
        SetColor(u.backColor, p.GetColor(ids.backColor, Color(0.44f, 0.44f, 0.44f, 0.44f)));
        // Without a value of its own, transparency follows the alpha of the main colour before the
        // tint is applied.
        glUniform1f(u.transparency, p.GetFloat(ids.transparency, c.a));
        glUniform1f(u.blood, p.GetFloat(ids.blood, 0.f));
        SetColor(u.skyColor, p.GetColor(ids.skyColor, Color(0.32f, 0.52f, 0.85f, 1)));
        SetColor(u.horizonColor, p.GetColor(ids.horizonColor, Color(0.75f, 0.82f, 0.9f, 1)));
        SetColor(u.groundColor, p.GetColor(ids.groundColor, Color(0.3f, 0.28f, 0.26f, 1)));
        Color e = p.GetColor(ids.emission, Color::Black());
        glUniform3f(u.emission, e.r, e.g, e.b);
        if (kind == ShaderKind::OutlineMaskCutout) glUniform1f(u.cutoff, p.GetFloat(ids.cutoff, 0.5f));
        // Red 8, green 4, blue 2, alpha 1, as a float property; unset writes them all.
        const int mask = static_cast<int>(p.GetFloat(ids.colorMask, 15.f));
        // 14 (8 + 4 + 2) writes colour but leaves alpha alone; 8 writes red only. The mask stays
        // in force until the next material or colour clear.
        glColorMask((mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0);
        if (kind == ShaderKind::OutlineBlurH || kind == ShaderKind::OutlineBlurV) {
            // Steps of one pixel of the picture blurred; the mask says where the object itself is.
            Texture* src = main ? main->texture.get() : nullptr;
            glUniform2f(u.maskTexel, src ? 1.f / static_cast<float>(src->width()) : 0.f,
                        src ? 1.f / static_cast<float>(src->height()) : 0.f);
            glUniform1f(u.width, p.GetFloat(ids.width, 0.f));
            glUniform1f(u.intensity, p.GetFloat(ids.intensity, 1.f));
            // The shader array has 32 entries: a shorter list is filled up with zeros, a longer
            // one is cut.
            float samples[32] = {};
            if (const std::vector<float>* a =
                    p.Find<std::vector<float>>(&MaterialProperties::FindFloatArray, ids.samples))
                std::copy_n(a->begin(), std::min<size_t>(a->size(), 32), samples);
            glUniform1fv(u.samples, 32, samples);
            if (kind == ShaderKind::OutlineBlurV) {
                // Turns the channel number into a selector vector, so channel 2 becomes (0, 0, 1,
                // 0). Numbers out of range are clamped to 0..3.
                const int channel = std::clamp(static_cast<int>(p.GetFloat(ids.maskChannel, 0.f)), 0, 3);
                glUniform4f(u.maskChannel, channel == 0, channel == 1, channel == 2, channel == 3);
                const TextureSlot* mask = p.GetTexture(ids.maskTex);
                // The mask goes to unit 1, and any upload inside TextureId lands there too. Unit 0
                // is made active again because later texture binds count on it.
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, TextureId(mask ? mask->texture.get() : nullptr));
                glActiveTexture(GL_TEXTURE0);
            }
        }
    }

    void ApplyState(const Material& m, ShaderKind kind, bool zAlways) {
        BlendMode b = m.blend();
        // Masks and the first blur write data into their own targets: never blended.
        const bool data = kind == ShaderKind::OutlineMask || kind == ShaderKind::OutlineMaskCutout ||
                          kind == ShaderKind::OutlineBlurH;
        if (b == BlendMode::Opaque || data) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            // Additive adds the source, weighted by its alpha, to what is there. Other blended
            // modes also fade the background by one minus that alpha.
            glBlendFunc(GL_SRC_ALPHA, b == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        }
        // The depth test stays enabled even when everything should pass, because OpenGL writes no
        // depth while the test is off. A material that uses Always can thus still write depth;
        // zAlways switches the writing off as well.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(zAlways || m.zTest == CompareFunction::Always ? GL_ALWAYS : GL_LEQUAL);
        glDepthMask(m.zWrite && !zAlways ? GL_TRUE : GL_FALSE);
        if (m.cull == CullMode::Off) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(m.cull == CullMode::Back ? GL_BACK : GL_FRONT);
        }
    }

    // Kinds with a plain variant: their only texture is the main one.
    static bool HasPlainVariant(ShaderKind kind) {
        // Use ignores a request for the plain variant of other kinds, so these do not get compiled
        // a second time.
        return kind == ShaderKind::Lit || kind == ShaderKind::Unlit || kind == ShaderKind::Body;
    }
    // Does the material (or the renderer's block) give a main texture?
    static bool Textured(const Material& m, const MaterialProperties* block,
                         const MaterialProperties* globals) {
        // Must find a texture in the same cases as ApplyMaterial. If the two disagreed, a plain
        // program could be chosen for a material whose texture should show.
        const auto& ids = Shader::ids();
        Props p{block, m.properties(), globals};
        const TextureSlot* main = p.GetTexture(ids.mainTex);
        if (main && main->texture) return true;
        const TextureSlot* base = p.GetTexture(ids.baseMap);
        return base && base->texture;
    }

    // Compiles a kind's program the first time it is asked for and makes it current.
    Program* Use(ShaderKind kind, int fog, bool plain = false) {
        // Returns null when the program cannot be built, and the drawing methods then skip the
        // draw. A kind or fog mode out of range falls back to 0.
        auto k = static_cast<size_t>(kind);
        if (k >= static_cast<size_t>(kKinds)) k = 0;
        if (fog < 0 || fog >= kFogModes) fog = 0;
        plain = plain && HasPlainVariant(static_cast<ShaderKind>(k));
        // Variants of a kind lie together, with the fog modes innermost: kind 2, plain, fog 3
        // gives (2 * 2 + 1) * 4 + 3 = 23.
        const size_t i = (k * 2 + (plain ? 1 : 0)) * kFogModes + static_cast<size_t>(fog);
        Program& p = programs[i];
        if (!p.id && !p.failed) Build(p, static_cast<int>(k), plain, fog);
        if (!p.id) return nullptr;
        if (current != p.id) {
            glUseProgram(p.id);
            current = p.id;
        }
        return &p;
    }

    void Build(Program& p, int kind, bool plain, int fog) {
        std::string error;
        // The version line must come first in a shader, so the defines go between the header and
        // the shared source. They select the variant at compile time.
        std::string src = header + "#define KIND " + std::to_string(kind) + "\n#define PLAIN " +
                          (plain ? "1" : "0") + "\n#define FOG " + std::to_string(fog) + "\n" +
                          gl::kFragmentShader;
        GLuint fs = Compile(GL_FRAGMENT_SHADER, src.c_str(), error);
        if (fs) {
            p.id = glCreateProgram();
            glAttachShader(p.id, vertexShader);
            glAttachShader(p.id, fs);
            glLinkProgram(p.id);
            // The shader is attached to the program, so this only marks it; OpenGL keeps it until
            // the program is deleted. The vertex shader is shared by all programs and stays until
            // the backend goes.
            glDeleteShader(fs);
            GLint ok = 0;
            glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
            if (!ok) {
                char log[2048];
                glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
                error = std::string("link: ") + log;
                glDeleteProgram(p.id);
                p.id = 0;
            }
        }
        if (!p.id) {
            p.failed = true;
            Log::Error("render: shader ", Shader::KindName(static_cast<ShaderKind>(kind)),
                       " does not build: ", error);
            return;
        }
        auto loc = [&](const char* n) { return glGetUniformLocation(p.id, n); };
        p.u = {loc("uModel"),       loc("uViewProj"),  loc("uNormalMat"),    loc("uMode"),
               loc("uQuadRect"),    loc("uQuadUV"),    loc("uColor"),        loc("uMainTex"),
               loc("uMainST"),      loc("uCameraPos"), loc("uAmbient"),      loc("uSunDir"),
               loc("uSunColor"),    loc("uPointPos"),  loc("uPointColor"),   loc("uPointRange"),
               loc("uFogColor"),    loc("uFogParams"), loc("uCutOff"),       loc("uCutOffColor"),
               loc("uTransparent"), loc("uStrength"),  loc("uBackColor"),    loc("uTransparency"),
               loc("uBlood"),       loc("uSkyColor"),  loc("uHorizonColor"), loc("uGroundColor"),
               loc("uInvViewProj"), loc("uMaskTex"),   loc("uMaskTexel"),    loc("uEmission"),
               loc("uSamples"),     loc("uWidth"),     loc("uIntensity"),    loc("uCutoff"),
               loc("uMaskChannel")};
        // Uniforms can be set only on the current program. The sampler units are stored in the
        // program, so setting them once at build time is enough: 0 for the main texture, 1 for the
        // mask. Recording `current` saves Use from switching again.
        glUseProgram(p.id);
        current = p.id;
        glUniform1i(p.u.mainTex, 0);
        glUniform1i(p.u.maskTex, 1);
    }

    void SetFrame(Program& p, const FrameUniforms& f) {
        // Uniform values belong to a program, so each program remembers which camera frame it was
        // given. A serial of 0 is loaded every time. It also overwrites the remembered serial, so
        // the next numbered frame is loaded afresh.
        if (f.serial != 0 && f.serial == p.frameSerial) return;
        p.frameSerial = f.serial;
        const Uniforms& u = p.u;
        Mat4 vp = f.projection * f.view;
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(vp));
        glUniformMatrix4fv(u.invViewProj, 1, GL_FALSE, glm::value_ptr(glm::inverse(vp)));
        glUniform3f(u.cameraPos, f.cameraPosition.x, f.cameraPosition.y, f.cameraPosition.z);
        glUniform3f(u.ambient, f.ambient.r, f.ambient.g, f.ambient.b);
        glUniform3f(u.sunDir, f.sunDirection.x, f.sunDirection.y, f.sunDirection.z);
        glUniform3f(u.sunColor, f.sunColor.r, f.sunColor.g, f.sunColor.b);
        // Zeros fill the slots of unused lights, so nothing from an earlier frame remains in the
        // uniforms. The arrays have room for four lights, and pointCount must stay within that.
        float pos[12] = {}, col[12] = {}, range[4] = {};
        for (int i = 0; i < f.pointCount; ++i) {
            pos[i * 3] = f.points[i].position.x, pos[i * 3 + 1] = f.points[i].position.y,
                    pos[i * 3 + 2] = f.points[i].position.z;
            col[i * 3] = f.points[i].color.r, col[i * 3 + 1] = f.points[i].color.g,
                    col[i * 3 + 2] = f.points[i].color.b;
            // A range of 10 is sent as 0.1. The lower bound keeps a zero range from dividing by
            // zero.
            range[i] = 1.f / std::max(f.points[i].range, 1e-3f);  // the shaders take one over it
        }
        glUniform3fv(u.pointPos, 4, pos);
        glUniform3fv(u.pointColor, 4, col);
        glUniform1fv(u.pointRange, 4, range);
        glUniform3f(u.fogColor, f.fogColor.r, f.fogColor.g, f.fogColor.b);
        glUniform3f(u.fogParams, f.fogStart, f.fogEnd, f.fogDensity);
    }
};

// Needs a current context. On failure it returns null with a reason, and the half-built backend is
// freed by its destructor.
std::unique_ptr<GlBackend> GlBackend::Create(std::string& error, bool es) {
    std::unique_ptr<GlBackend> b(new GlBackend());
    b->impl_ = std::make_unique<Impl>();
    Impl& m = *b->impl_;
    // The ES variant needs default precisions for its fragment shaders, which the desktop version
    // does without.
    m.header = es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    const std::string vertex = m.header + gl::kVertexShader;
    m.vertexShader = Compile(GL_VERTEX_SHADER, vertex.c_str(), error);
    if (!m.vertexShader) return nullptr;
    // The lit program must build; the others build when first drawn.
    if (!m.Use(ShaderKind::Lit, 0)) {
        error = "the lit shader does not build (see the log)";
        return nullptr;
    }
    glGenVertexArrays(1, &m.emptyVao);
    // Meshes wind clockwise seen from the front; the view's z flip keeps that on screen.
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    Log::Info("render: OpenGL ", reinterpret_cast<const char*>(glGetString(GL_VERSION)), " on ",
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return b;
}

// Must run while the context is still current; Window drops the backend before deleting the
// context for this reason. Names that are still 0 after a failed Create do no harm, as the delete
// calls ignore them or are skipped.
GlBackend::~GlBackend() {
    if (!impl_) return;
    for (auto& [m, g] : impl_->meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    for (auto& [t, g] : impl_->textures)
        Impl::Free(g);
    for (auto& [t, g] : impl_->drawing)
        Impl::Free(g);
    glDeleteVertexArrays(1, &impl_->emptyVao);
    if (impl_->triangleVao) glDeleteVertexArrays(1, &impl_->triangleVao);
    if (impl_->triangleVbo) glDeleteBuffers(1, &impl_->triangleVbo);
    for (Program& p : impl_->programs)
        if (p.id) glDeleteProgram(p.id);
    glDeleteShader(impl_->vertexShader);
}

// Call once before drawing a new picture of a target. The picture drawn last becomes the one
// shown, and the one shown so far is drawn over. On first use both entries may be empty, and
// EnsureTarget fills each when it is needed. Targets with a single buffer are left alone.
void GlBackend::BeginPicture(RenderTexture* target) {
    if (!target || !target->doubleBuffered) return;
    std::swap(impl_->textures[target], impl_->drawing[target]);
}

void GlBackend::SetTarget(RenderTexture* target, LoadAction load, const Vec4& vp) {
    if (target) {
        // Drawing goes into the hidden picture of a double-buffered target, while TextureId keeps
        // handing out the other one.
        GpuTexture& g = (target->doubleBuffered ? impl_->drawing : impl_->textures)[target];
        impl_->EnsureTarget(*target, g);
        glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    auto x = static_cast<GLint>(vp.x), y = static_cast<GLint>(vp.y);
    // Sizes are rounded to the nearest pixel, so 639.6 becomes 640 rather than 639. The scissor
    // gets the same rectangle, which confines clears to the viewport too.
    auto w = static_cast<GLsizei>(vp.z + 0.5f), h = static_cast<GLsizei>(vp.w + 0.5f);
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    impl_->viewport = vp;
    glEnable(GL_SCISSOR_TEST);
    if (load == LoadAction::Clear) Clear(true, true, Color::Clear());
}

// glClear respects the write masks, and an earlier draw may have left them closed, as DrawSky does
// with depth. They are opened here first. The scissor still limits the area cleared.
void GlBackend::Clear(bool depth, bool color, const Color& c) {
    GLbitfield bits = 0;
    if (color) {
        glClearColor(c.r, c.g, c.b, c.a);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits) glClear(bits);
}

// Negative sizes are raised to 0 because OpenGL rejects them. The stored viewport is not changed,
// so DrawTriangles goes back to the whole viewport afterwards, not to this rectangle.
void GlBackend::SetScissor(const Vec4& r) {
    glScissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y),
              static_cast<GLsizei>(std::max(r.z, 0.f) + 0.5f),
              static_cast<GLsizei>(std::max(r.w, 0.f) + 0.5f));
}

void GlBackend::DrawSky(const Material* sky, const FrameUniforms& frame) {
    Impl& m = *impl_;
    // Used when no sky material is given; its unset properties take the default colours in
    // ApplyMaterial.
    static const Material fallback(ShaderKind::Sky);
    const Material& mat = sky ? *sky : fallback;
    Program* p = m.Use(ShaderKind::Sky, frame.fogMode);
    if (!p) return;
    m.SetFrame(*p, frame);
    m.ApplyMaterial(*p, mat, ShaderKind::Sky, nullptr, frame.globals, Color::White());
    // Drawn after the opaques at the far plane: only pixels nothing covers pass the depth test.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // The mode tells the shared vertex shader what it is drawing: 0 for vertex buffers, 1 for a
    // full-screen pass, 2 for a screen quad and 3 for the sky.
    glUniform1i(p->u.mode, 3);
    glBindVertexArray(m.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlBackend::Draw(const DrawItem& d, const FrameUniforms& frame, const DrawOverrides& o) {
    Impl& m = *impl_;
    const Material* mat = o.material ? o.material : d.material;
    if (!mat || !d.mesh || d.subMesh >= d.mesh->subMeshCount()) return;
    const SubMesh& sm = d.mesh->subMeshes()[static_cast<size_t>(d.subMesh)];
    if (sm.count == 0) return;
    GpuMesh* g = m.MeshBuffers(d.mesh);
    ShaderKind kind = mat->passKind(o.pass);
    const MaterialProperties* block = o.material ? nullptr : d.block;
    // The block passed here is the one ApplyMaterial gets below, so the choice of the plain
    // program and the texture bound for it agree.
    Program* p = m.Use(kind, frame.fogMode, !Impl::Textured(*mat, block, frame.globals));
    if (!p) return;
    m.SetFrame(*p, frame);
    glUniform1i(p->u.mode, 0);
    glUniformMatrix4fv(p->u.model, 1, GL_FALSE, glm::value_ptr(d.model));
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling: where
    // the model doubles x, the normal's x is halved.
    Mat3 normal = glm::transpose(glm::inverse(Mat3(d.model)));
    glUniformMatrix3fv(p->u.normalMat, 1, GL_FALSE, glm::value_ptr(normal));
    // An override material keeps the renderer's block (its colour) out: the override decides.
    m.ApplyMaterial(*p, *mat, kind, block, frame.globals, Color::White());
    m.ApplyState(*mat, kind, o.zTestAlways);
    glBindVertexArray(g->vao);
    // With a buffer bound, the last argument is a byte offset, so a submesh that starts at index 6
    // begins at byte 24.
    glDrawElements(GL_TRIANGLES, sm.count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(sm.start) * sizeof(uint32_t)));
}

// Covers the viewport with one triangle that needs no vertex buffer. The material must not be
// null. Passing true for zAlways makes the pass ignore depth and leave it unchanged.
void GlBackend::DrawFullscreen(const Material* material, int pass, const MaterialProperties* block,
                               const FrameUniforms& frame) {
    Impl& m = *impl_;
    ShaderKind kind = material->passKind(pass);
    Program* p = m.Use(kind, frame.fogMode);
    if (!p) return;
    m.SetFrame(*p, frame);
    m.ApplyMaterial(*p, *material, kind, block, frame.globals, Color::White());
    m.ApplyState(*material, kind, true);
    // Comes after ApplyState, which may have enabled culling for this material.
    glDisable(GL_CULL_FACE);
    glUniform1i(p->u.mode, 1);
    glBindVertexArray(m.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlBackend::DrawScreenQuad(const Vec4& rect, const Vec4& uvRect, const Material* material,
                               const MaterialProperties* block, const Color& tint, int sw, int sh) {
    Impl& m = *impl_;
    FrameUniforms f;
    Program* p = m.Use(material->kind(), f.fogMode);
    if (!p) return;
    m.SetFrame(*p, f);
    m.ApplyMaterial(*p, *material, material->kind(), block, nullptr, tint);
    // Blending and depth are fixed here, whatever the material asks for, so ApplyState is not
    // called.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Pixels from the bottom-left become clip coordinates from -1 to 1. On a screen 800 wide, a
    // rect at x 200 with width 400 runs from -0.5 to 0.5.
    float x0 = rect.x / static_cast<float>(sw) * 2.f - 1.f, y0 = rect.y / static_cast<float>(sh) * 2.f - 1.f;
    float x1 = (rect.x + rect.z) / static_cast<float>(sw) * 2.f - 1.f;
    float y1 = (rect.y + rect.w) / static_cast<float>(sh) * 2.f - 1.f;
    glUniform1i(p->u.mode, 2);
    glUniform4f(p->u.quadRect, x0, y0, x1, y1);
    glUniform4f(p->u.quadUV, uvRect.x, uvRect.y, uvRect.z, uvRect.w);
    glBindVertexArray(m.emptyVao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glEnable(GL_DEPTH_TEST);
}

void GlBackend::DrawTriangles(const ColorVertex* vertices, int count, const Material* material,
                              Texture* texture, const Mat4& viewProj, const Vec4& scissor, bool depthTest) {
    Impl& m = *impl_;
    if (count <= 0) return;
    const Material& mat = material ? *material : *Material::DefaultSprite();
    FrameUniforms f;
    Program* p = m.Use(mat.kind(), f.fogMode);
    if (!p) return;
    // The caller's finished product takes the place of the projection, and the view keeps its
    // default.
    f.projection = viewProj;
    m.SetFrame(*p, f);
    m.ApplyMaterial(*p, mat, mat.kind(), nullptr, nullptr, Color::White());
    // Replaces the texture ApplyMaterial has just bound, on unit 0, which it left active. The
    // material's scale and offset are reset as well, so the vertices' own coordinates apply
    // unchanged.
    if (texture) {
        glBindTexture(GL_TEXTURE_2D, m.TextureId(texture));
        glUniform4f(p->u.mainST, 1, 1, 0, 0);
    }
    glUniform1i(p->u.mode, 0);
    const Mat4 identity(1);
    glUniformMatrix4fv(p->u.model, 1, GL_FALSE, glm::value_ptr(identity));
    const Mat3 normal(1);
    glUniformMatrix3fv(p->u.normalMat, 1, GL_FALSE, glm::value_ptr(normal));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glScissor(static_cast<GLint>(scissor.x), static_cast<GLint>(scissor.y),
              static_cast<GLsizei>(std::max(scissor.z, 0.f)), static_cast<GLsizei>(std::max(scissor.w, 0.f)));

    // Made on first use. The attribute pointers are stored in the vertex array and refer to the
    // buffer by name, so they stay valid when its storage is allocated anew below.
    if (!m.triangleVao) {
        glGenVertexArrays(1, &m.triangleVao);
        glGenBuffers(1, &m.triangleVbo);
        glBindVertexArray(m.triangleVao);
        glBindBuffer(GL_ARRAY_BUFFER, m.triangleVbo);
        const auto stride = static_cast<GLsizei>(sizeof(ColorVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(ColorVertex, position)));
        // Attribute 1 has no array here, so the vertices share the constant normal (0, 0, 1).
        glVertexAttrib3f(1, 0, 0, 1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(ColorVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(ColorVertex, color)));
    }
    glBindVertexArray(m.triangleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.triangleVbo);
    const size_t bytes = static_cast<size_t>(count) * sizeof(ColorVertex);
    if (bytes > m.triangleCapacity) {
        // At least doubling keeps slowly growing batches from reallocating each time. From 1000
        // bytes, a need for 1200 gives 2000, while a need for 5000 gives 5000.
        m.triangleCapacity = std::max(bytes, m.triangleCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.triangleCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices);
    glDrawArrays(GL_TRIANGLES, 0, count);

    // Later draws would otherwise stay clipped to this call's scissor.
    const Vec4& vp = m.viewport;
    glScissor(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.z + 0.5f),
              static_cast<GLsizei>(vp.w + 0.5f));
    glEnable(GL_DEPTH_TEST);
}

// The pointer serves as a key and is not followed, so this can be called while the mesh is being
// destroyed. A mesh that was never drawn has no entry and is ignored.
void GlBackend::ForgetMesh(const Mesh* mesh) {
    auto it = impl_->meshes.find(mesh);
    if (it == impl_->meshes.end()) return;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    impl_->meshes.erase(it);
}

void GlBackend::ForgetTexture(const Texture* texture) {
    // A double-buffered target can have a picture in both maps, so a miss in the first must not
    // end the search.
    for (auto* map : {&impl_->textures, &impl_->drawing}) {
        auto it = map->find(texture);
        if (it == map->end()) continue;
        Impl::Free(it->second);
        map->erase(it);
    }
}

bool GlBackend::ReadScreen(int width, int height, std::vector<uint8_t>& rgba) {
    rgba.resize(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads the back buffer, so it has to run before the swap, after which its contents are
    // undefined. The window's framebuffer stays bound, and SetTarget must be called before drawing
    // into another target.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
