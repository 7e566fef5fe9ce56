/*
 * Checks how encoded pictures become textures, sizes and sprites. Encode builds small two-coloured
 * PNG or JPEG data in memory, and the tests hand it to Texture2D::FromBytes or write it to a
 * folder for Assets::Load to find. The red top and blue bottom show which way up the rows end in
 * the texture.
 */
#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

#include <stb_image_write.h>

#include <fstream>

#include "RenderFixture.h"
#include "engine/render/Texture.h"

using engine::Texture2D;

namespace {

std::vector<uint8_t> Encode(int w, int h, bool jpeg) {
    // Top half red, bottom half blue (as the file stores it: rows from the top).
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 3];
            // With h = 4, rows 0 and 1 are red and rows 2 and 3 blue. Green stays at the 0 the
            // vector started with.
            bool top = y < h / 2;
            p[0] = top ? 255 : 0;
            p[2] = top ? 0 : 255;
        }
    std::vector<uint8_t> out;
    // The writer may deliver its data in several pieces, so each one is appended. The lambda must
    // capture nothing to serve as a C callback, hence the vector passed through ctx.
    auto sink = [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx);
        v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    if (jpeg)
        stbi_write_jpg_to_func(sink, &out, w, h, 3, px.data(), 95);
    else
        stbi_write_png_to_func(sink, &out, w, h, 3, px.data(), w * 3);
    return out;
}

TEST(Texture2DTest, SizeFromTheHeaderAndPixelsOnlyWhenAsked) {
    std::string error;
    auto t = Texture2D::FromBytes("icon", Encode(8, 4, false), {}, error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->width(), 8);
    EXPECT_EQ(t->height(), 4);
    // Has to come before the first GetPixel, which makes the texture decode its pixels.
    EXPECT_FALSE(t->decoded()) << "headless runs read the size only";
    // (0, 0) is the bottom-left: the file's bottom rows are blue.
    EXPECT_GT(t->GetPixel(0, 0).b, 0.9f);
    EXPECT_GT(t->GetPixel(0, 3).r, 0.9f);
    EXPECT_TRUE(t->decoded());
    engine::Sprite* s = t->sprite();
    ASSERT_TRUE(s);
    // A sprite has 0.01 units per pixel: 8 by 4 pixels give 0.08 by 0.04.
    EXPECT_EQ(s->size(), engine::Vec2(0.08f, 0.04f));
    EXPECT_EQ(s->uvRect(), engine::Vec4(0, 0, 1, 1));
}

TEST(Texture2DTest, LargestSideIsCappedOnImport) {
    std::string error;
    engine::TextureOptions o;
    o.maxSize = 1024;
    auto t = Texture2D::FromBytes("wide", Encode(2048, 64, false), o, error);
    ASSERT_TRUE(t) << error;
    // The longer side is halved to fit 1024 and the other follows, 64 to 32. sourceWidth keeps the
    // size before that.
    EXPECT_EQ(t->width(), 1024);
    EXPECT_EQ(t->height(), 32);
    EXPECT_EQ(t->sourceWidth(), 2048);
    EXPECT_EQ(t->pixels().size(), 1024u * 32u * 4u);
    EXPECT_GT(t->GetPixel(10, 0).b, 0.9f);
}

TEST(Texture2DTest, BrokenBytesAreRefused) {
    std::string error;
    EXPECT_FALSE(Texture2D::FromBytes("x", {}, {}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Texture2D::FromBytes("x", {'R', 'I', 'F', 'F', 1, 2, 3, 4}, {}, error));
}

class PictureContentTest : public RenderFixture {};

TEST_F(PictureContentTest, AJpegUnderAPngNameLoadsByItsContent) {
    testsupport::TempFolder folder("picture_content");
    const std::string root = folder.string();
    auto jpeg = Encode(16, 16, true);
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before it is loaded.
    std::ofstream(root + "/SavedIcon.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    std::ofstream(root + "/Broken.png", std::ios::binary) << "not a picture";
    engine::Content::SetRoot(root);
    engine::Assets::Clear();
    auto* t = engine::Assets::Load<Texture2D>("SavedIcon");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 16);
    // Row 15 is the top one. The limit is lower than for PNG because JPEG loses some colour.
    EXPECT_GT(t->GetPixel(8, 15).r, 0.8f);
    EXPECT_EQ(engine::Sprite::FromAsset(t), t->sprite());
    EXPECT_EQ(engine::Assets::Load<Texture2D>("Broken"), nullptr);
}

}  // namespace
