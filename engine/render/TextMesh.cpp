/*
 * Turns a string into a mesh of flat quads with the stb_easy_font library, centred on the object's
 * origin. Setting the text only stores it; PrepareFrame rebuilds the mesh once text or size differ
 * from what was last built, so several changes in a frame cost one rebuild. Until then localBounds
 * still describes the previous text.
 */
#include "engine/render/TextMesh.h"

#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

#include "engine/scene/Transform.h"

namespace engine {

namespace {
constexpr float kLineUnits = 12.f;  // the built-in font's line height in its own units
}

TextMesh::TextMesh() {
    mesh_.setName("Text");
    materials_.emplace_back(Material::DefaultSprite());
}

void TextMesh::setText(std::string text) {
    text_ = std::move(text);
}

void TextMesh::Rebuild() {
    built_ = text_;
    builtSize_ = characterSize;
    // The extra 270 bytes keep the buffer non-empty for an empty string.
    std::vector<char> buffer(text_.size() * 270 + 270);  // the font's worst case per character
    // The font functions take a mutable, null-terminated char pointer, hence the copy.
    std::vector<char> str(text_.begin(), text_.end());
    str.push_back('\0');
    int quads =
        stb_easy_font_print(0, 0, str.data(), nullptr, buffer.data(), static_cast<int>(buffer.size()));
    float w = static_cast<float>(stb_easy_font_width(str.data()));
    float h = static_cast<float>(stb_easy_font_height(str.data()));
    // Makes one line characterSize high: at size 1, 12 font units become 1.
    float k = characterSize / kLineUnits;
    auto& v = mesh_.editVertices();
    auto& n = mesh_.editNormals();
    auto& uv = mesh_.editUVs();
    auto& idx = mesh_.editIndices();
    mesh_.editColors().clear();
    v.clear(), n.clear(), uv.clear(), idx.clear();
    const float* f = reinterpret_cast<const float*>(buffer.data());
    for (int q = 0; q < quads; ++q) {
        auto base = static_cast<uint32_t>(v.size());
        for (int c = 0; c < 4; ++c) {
            // Each vertex: x, y, z and four colour bytes; the font's y runs down.
            const float* p = f + (q * 4 + c) * 4;
            // Centres the whole block and turns y upwards. With w 24, h 12 and size 1, the font's
            // corner (0, 0) becomes (-1, 0.5).
            v.push_back({(p[0] - w * 0.5f) * k, (h * 0.5f - p[1]) * k, 0});
            n.push_back({0, 0, -1});
            // One shared texture point for all vertices, so the texture adds no pattern to the
            // letters.
            uv.push_back({0.5f, 0.5f});
        }
        // Two triangles per quad; the second quad has base 4 and gives 4, 5, 6 and 4, 6, 7.
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // The arrays were edited in place, so the mesh is told once, after the last one is filled.
    mesh_.MarkChanged(true);
}

Aabb TextMesh::localBounds() const {
    return mesh_.bounds();
}

void TextMesh::PrepareFrame() {
    if (built_ != text_ || builtSize_ != characterSize) Rebuild();
    // Colour is not baked into the vertices, so changing it needs no rebuild.
    block_.SetColor(Shader::ids().color, color);
    hasBlock_ = true;
}

void TextMesh::CollectDraws(const Camera& camera, std::vector<DrawItem>& out) {
    if (text_.empty()) return;
    AddMeshDraws(&mesh_, transform()->localToWorldMatrix(), camera, out);
}

void TextMesh::Reflect(Reflector& r) {
    Renderer::Reflect(r);
    r.Field("text", text_);
    r.Field("color", color);
    r.Field("characterSize", characterSize);
}

}  // namespace engine
