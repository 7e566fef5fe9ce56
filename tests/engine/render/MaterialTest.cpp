/*
 * Checks that materials read from JSON get the right shader, properties and textures, that bad
 * values fall back with a report, and that renderers can share, copy or override a material. The
 * fixture builds a temporary content folder with one small texture, points Content at it, clears
 * cached assets and zeroes the error count. A test then writes its JSON with Write and loads it by
 * a path relative to that folder, without the extension. The last test goes through ContentLoader
 * instead, from a node list to live objects with mesh and material.
 */
#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

#include <stb_image_write.h>

#include <fstream>

#include "RenderFixture.h"
#include "engine/base/Errors.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

using engine::Color;
using engine::Material;
using engine::Shader;
using engine::ShaderKind;

namespace {

class MaterialTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        root_ = folder_.string();
        std::filesystem::create_directories(root_ + "/Materials");
        std::filesystem::create_directories(root_ + "/Textures");
        // Two by two RGBA pixels in a white and black checker. The last argument of the write call
        // below is the row stride: 2 pixels of 4 bytes make 8.
        const uint8_t px[2 * 2 * 4] = {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255};
        stbi_write_png((root_ + "/Textures/Skin.png").c_str(), 2, 2, 4, px, 8);
        engine::Content::SetRoot(root_);
        // Cleared after the root is changed, so a path loaded by an earlier test is read again
        // from this folder instead of coming from the cache.
        engine::Assets::Clear();
        // Tests compare Errors::Count() with fixed numbers, so counting has to start from zero
        // here.
        engine::Errors::Reset();
    }
    // The path is relative to the root and has no extension. The stream is a temporary, so the
    // file is flushed and closed when the statement ends, before a Load can read it. It does not
    // create folders: the path must lie in one that SetUp made.
    void Write(const std::string& path, const std::string& json) {
        std::ofstream(root_ + "/" + path + ".json") << json;
    }
    testsupport::TempFolder folder_{"material_content"};
    std::string root_;
};

TEST_F(MaterialTest, LoadsShaderPropertiesAndTexturesFromContent) {
    Write("Materials/Body", R"({
        "type": "Material", "shader": "Body",
        "colors": {"_Color": [1, 0.5, 0.25]},
        "floats": {"_CutOffHeight": -100, "_Transparent": 0},
        "textures": {"_BaseMap": {"texture": "Textures/Skin", "offset": [0.5, 0], "scale": [2, 1]}}
    })");
    auto* m = engine::Assets::Load<Material>("Materials/Body");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->kind(), ShaderKind::Body);
    // The JSON gives three components; the missing alpha becomes 1.
    EXPECT_EQ(m->GetColor("_Color"), Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(m->GetFloat("_CutOffHeight"), -100.f);
    EXPECT_EQ(m->GetFloat(Shader::PropertyToID("_CutOffHeight")), -100.f) << "names and ids agree";
    ASSERT_TRUE(m->mainTexture()) << "_BaseMap serves as the main texture";
    // Two pixels wide, as the PNG written in SetUp, so the image itself was read and not just its
    // name.
    EXPECT_EQ(m->mainTexture()->width(), 2);
    EXPECT_EQ(m->mainTextureOffset(), engine::Vec2(0.5f, 0));
    EXPECT_EQ(m->GetTextureScale("_BaseMap"), engine::Vec2(2, 1));
    EXPECT_FALSE(m->isTransparent());
    EXPECT_EQ(engine::Errors::Count(), 0);
}

// Three values are wrong here: the shader name, the zTest name and the texture path. Loading still
// returns a material, with Lit, LessEqual and no texture in their place.
TEST_F(MaterialTest, BadContentIsReportedAndFallsBack) {
    Write("Materials/Odd", R"({"type": "Material", "shader": "Glass", "zTest": "Sometimes",
                              "textures": {"_MainTex": {"texture": "Textures/Missing"}}})");
    auto* m = engine::Assets::Load<Material>("Materials/Odd");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->kind(), ShaderKind::Lit);
    EXPECT_EQ(m->zTest, engine::CompareFunction::LessEqual);
    EXPECT_EQ(m->mainTexture(), nullptr);
    // A lower bound, so the test does not fix how many reports the three faults make together.
    EXPECT_GE(engine::Errors::Count(), 2);
}

TEST_F(MaterialTest, MultiPassMaterialsAndQueues) {
    Write("Materials/Outline", R"({"type": "Material", "passes": ["OutlineMask", "OutlineBlurV"],
                                  "colors": {"_OutlineColor": "#FF8000"}})");
    auto* m = engine::Assets::Load<Material>("Materials/Outline");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->passCount(), 2);
    EXPECT_EQ(m->passKind(1), ShaderKind::OutlineBlurV);
    Material lens(ShaderKind::Lens);
    EXPECT_TRUE(lens.isTransparent());
    EXPECT_EQ(lens.blend(), engine::BlendMode::Alpha);
    EXPECT_EQ(Material(ShaderKind::Particle).blend(), engine::BlendMode::Additive);
    // Transparency follows the render queue, not the shader kind alone: moving a Lens material to
    // queue 2000 makes it opaque.
    lens.setRenderQueue(2000);
    EXPECT_FALSE(lens.isTransparent());
}

TEST_F(MaterialTest, RendererInstancesLeaveTheSharedMaterialAlone) {
    Material shared(ShaderKind::Body);
    shared.SetFloat("_Transparent", 0.f);
    auto* a = engine::CreatePrimitive(engine::PrimitiveType::Capsule)->GetComponent<engine::MeshRenderer>();
    auto* b = engine::CreatePrimitive(engine::PrimitiveType::Capsule)->GetComponent<engine::MeshRenderer>();
    a->setSharedMaterial(&shared);
    b->setSharedMaterial(&shared);
    // The first call to material() copies the shared material and puts the copy in this renderer's
    // list, so sharedMaterial() on the same renderer returns the copy from then on. The other
    // renderer keeps the original.
    Material* own = a->material();
    EXPECT_NE(own, &shared);
    EXPECT_EQ(a->material(), own) << "one copy per renderer";
    own->SetFloat("_Transparent", 0.5f);
    EXPECT_EQ(shared.GetFloat("_Transparent"), 0.f);
    EXPECT_EQ(b->sharedMaterial(), &shared);
    EXPECT_EQ(a->sharedMaterial(), own);

    // Replacing the list (the invisibility swap) and reading it back.
    Material glass(ShaderKind::Unlit);
    b->setMaterials({&glass, &shared});
    ASSERT_EQ(b->sharedMaterialCount(), 2);
    EXPECT_EQ(b->sharedMaterials()[0], &glass);

    // A property block holds values for one renderer on top of its materials. The 1.2 is read back
    // from the renderer's block, while the shared material still reads 0 for the same property.
    engine::MaterialPropertyBlock block;
    block.SetFloat("_CutOffHeight", 1.2f);
    b->SetPropertyBlock(block);
    engine::MaterialPropertyBlock read;
    b->GetPropertyBlock(read);
    EXPECT_EQ(read.GetFloat("_CutOffHeight"), 1.2f);
    EXPECT_TRUE(b->HasPropertyBlock());
    EXPECT_EQ(shared.GetFloat("_CutOffHeight"), 0.f);
}

TEST(ShaderIds, StableAndDistinct) {
    int a = Shader::PropertyToID("_Strength");
    EXPECT_EQ(Shader::PropertyToID("_Strength"), a);
    EXPECT_NE(Shader::PropertyToID("_BackColor"), a);
    EXPECT_EQ(Shader::IDToName(a), "_Strength");
    ShaderKind k;
    EXPECT_TRUE(Shader::KindFromName("Face", k));
    EXPECT_EQ(k, ShaderKind::Face);
    // Shader names match by case, so content has to spell them exactly.
    EXPECT_FALSE(Shader::KindFromName("face", k));
}

}  // namespace

namespace {

TEST_F(MaterialTest, ObjectsFromContentGetTheirMeshMaterialsAndLayer) {
    Write("Materials/Wall",
          R"({"type": "Material", "shader": "Lit", "colors": {"_Color": [0.8, 0.8, 0.7]}})");
    engine::Json nodes = engine::Json::parse(R"([
        {"name": "Wall", "position": [0, 2, 5], "scale": [10, 4, 0.2],
         "components": [{"type": "MeshFilter", "mesh": "Cube"},
                        {"type": "MeshRenderer", "materials": ["Materials/Wall"], "shadowCastingMode": 0}]},
        {"name": "Ghost", "components": [{"type": "MeshFilter", "mesh": "NoSuchMesh"}, {"type": "MeshRenderer"}]}
    ])");
    engine::ContentLoader loader("test scene");
    std::vector<engine::GameObject*> roots;
    {
        // The objects are built while the world is suspended. The inner braces end that scope
        // before the roots are resumed one by one.
        engine::World::SuspendScope suspend;
        roots = loader.Build(nodes, nullptr);
    }
    for (auto* g : roots)
        engine::World::Get().Resume(g);
    // Both roots come back, the one with the bad mesh name included; the indexing below relies on
    // it.
    ASSERT_EQ(roots.size(), 2u);
    auto* wall = roots[0]->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(wall);
    EXPECT_EQ(roots[0]->GetComponent<engine::MeshFilter>()->sharedMesh(), engine::BuiltinMesh("Cube"));
    ASSERT_EQ(wall->sharedMaterialCount(), 1);
    EXPECT_EQ(wall->sharedMaterial()->color(), Color(0.8f, 0.8f, 0.7f, 1));
    EXPECT_EQ(wall->shadowCastingMode, engine::ShadowCastingMode::Off);
    // World size is the unit cube times the node's scale: 1 x 10, 1 x 4 and 1 x 0.2.
    EXPECT_EQ(wall->bounds().size(), engine::Vec3(10, 4, 0.2f));
    // The bad mesh name is an error naming the field; the object still loads, with no mesh.
    EXPECT_FALSE(loader.ok());
    // Exactly one error: the Ghost renderer, which lists no materials, adds none of its own.
    ASSERT_EQ(loader.errors().size(), 1u);
    EXPECT_NE(loader.errors()[0].find("mesh"), std::string::npos) << loader.errors()[0];
    EXPECT_EQ(roots[1]->GetComponent<engine::MeshFilter>()->sharedMesh(), nullptr);
    Step();  // a renderer without a mesh draws nothing and does not fail
}

}  // namespace
