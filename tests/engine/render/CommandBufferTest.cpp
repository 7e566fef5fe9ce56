// Recorded commands keep their own values, and temporaries bound as globals go with them.
#include <gtest/gtest.h>

#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Shader.h"

namespace {

using namespace engine;

// The block and the array are reused and overwritten on each pass, as a render pass would do. The
// buffer must copy both at record time; if it kept references, all three draws would read the last
// value, 2.
TEST(CommandBufferTest, ABlockRewrittenBetweenDrawsLeavesEachDrawItsOwnValues) {
    CommandBuffer cmd("Test");
    Material m(ShaderKind::Solid);
    MaterialPropertyBlock block;
    float weights[2] = {1, 2};
    for (int i = 0; i < 3; ++i) {
        block.SetFloat("_Width", static_cast<float>(i));
        weights[0] = static_cast<float>(i);
        cmd.SetGlobalFloatArray(Shader::PropertyToID("_Samples"), weights, 2);
        cmd.DrawProcedural(Mat4(1), &m, 0, 3, 1, &block);
    }
    // Only the full-screen triangle is a procedural draw.
    cmd.DrawProcedural(Mat4(2), &m, 0, 3, 1, &block);
    cmd.DrawProcedural(Mat4(1), &m, 0, 6, 1, &block);
    ASSERT_EQ(cmd.commands().size(), 6u);
    for (int i = 0; i < 3; ++i) {
        // Each pass records the array first and the draw second, so pass i owns commands 2i and 2i
        // + 1. A command holds an index, which Block and Array resolve inside the buffer.
        EXPECT_EQ(cmd.Block(cmd.commands()[2 * i + 1].block)->GetFloat("_Width"), static_cast<float>(i));
        EXPECT_EQ((*cmd.Array(cmd.commands()[2 * i].array))[0], static_cast<float>(i));
    }

    // A buffer back in the pool comes out empty, under its new name.
    CommandBuffer* a = CommandBufferPool::Get("A");
    // Recording one command gives the pool something to clear, or the emptiness check below would
    // prove nothing.
    a->DrawRenderer(nullptr, &m);
    CommandBufferPool::Release(a);
    CommandBuffer* b = CommandBufferPool::Get("B");
    EXPECT_EQ(b, a);
    EXPECT_TRUE(b->commands().empty());
    EXPECT_EQ(b->name(), "B");
    CommandBufferPool::Release(b);
}

TEST(CommandBufferTest, AReleasedTemporaryIsNoLongerAGlobalTexture) {
    // Globals are static and outlive a test, so values left by an earlier one are dropped first.
    RenderContext::globals().Clear();
    const int mask = Shader::PropertyToID("_TestMask"), main = Shader::PropertyToID("_MainTex");
    CommandBuffer cmd("Test");
    RenderTargetDesc desc;
    desc.width = 8;
    desc.height = 4;
    desc.format = RenderTexture::Format::R8;
    cmd.GetTemporaryRT(mask, desc);
    // Binds the temporary under a second name, so its release has two bindings to undo.
    cmd.SetGlobalTexture(main, mask);
    CommandBuffer log;
    RenderContext::SetRecorder(&log);
    RenderContext ctx(nullptr, {}, {}, nullptr, {0, 0, 8, 4});
    ctx.ExecuteCommandBuffer(cmd);
    Texture* held = RenderContext::globals().GetTexture(mask);
    ASSERT_NE(held, nullptr) << "a temporary is the global of its name while held";
    EXPECT_EQ(held->width(), 8);
    EXPECT_EQ(RenderContext::globals().GetTexture(main), held);
    EXPECT_EQ(RenderContext::temporariesHeld(), 1);

    // Drops the two commands already played. Without this the second run would request and bind
    // the target again, and the log would hold five commands instead of 2 + 1 = 3.
    cmd.Clear();
    cmd.ReleaseTemporaryRT(mask);
    ctx.ExecuteCommandBuffer(cmd);
    // The recorder is a static pointer to a local buffer, so it is unset before that buffer goes
    // out of scope.
    RenderContext::SetRecorder(nullptr);
    EXPECT_EQ(RenderContext::temporariesHeld(), 0);
    EXPECT_EQ(RenderContext::globals().GetTexture(mask), nullptr);
    EXPECT_EQ(RenderContext::globals().GetTexture(main), nullptr)
        << "no material reads a released target as its main texture";
    EXPECT_EQ(log.commands().size(), 3u) << "the recorder kept every command played";
    RenderContext::ReleaseAllTemporaries();
}

}  // namespace
