/*
 * Appends commands to a list and copies property blocks and float arrays into side storage, which
 * the commands name by index. Clear resets the used counts, so the next recording overwrites the
 * old copies in place. The pool owns its buffers for the life of the program and lends them out
 * between Get and Release.
 */
#include "engine/render/CommandBuffer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

// The returned reference holds only until the next command is added, since the vector may move its
// elements; fill it in before then.
RenderCommand& CommandBuffer::Add(RenderCommandOp op) {
    RenderCommand& c = commands_.emplace_back();
    c.op = op;
    return c;
}

int CommandBuffer::CopyBlock(const MaterialPropertyBlock& block) {
    if (blocksUsed_ == blocks_.size()) blocks_.emplace_back();
    // Assigning over an earlier copy reuses its storage.
    blocks_[blocksUsed_] = block;
    // An index stays right when blocks_ grows, where a pointer might not.
    return static_cast<int>(blocksUsed_++);
}

int CommandBuffer::CopyArray(const float* values, int count) {
    if (arraysUsed_ == arrays_.size()) arrays_.emplace_back();
    // A negative count is stored as an empty array, which still gets its own index.
    arrays_[arraysUsed_].assign(values, values + std::max(count, 0));
    return static_cast<int>(arraysUsed_++);
}

void CommandBuffer::GetTemporaryRT(int id, const RenderTargetDesc& desc) {
    RenderCommand& c = Add(RenderCommandOp::GetTemporaryRT);
    c.id = id;
    c.desc = desc;
}

void CommandBuffer::ReleaseTemporaryRT(int id) {
    Add(RenderCommandOp::ReleaseTemporaryRT).id = id;
}

void CommandBuffer::SetRenderTarget(const RenderTargetIdentifier& target, LoadAction load) {
    RenderCommand& c = Add(RenderCommandOp::SetRenderTarget);
    c.target = target;
    c.load = load;
}

void CommandBuffer::ClearRenderTarget(bool depth, bool color, const Color& col) {
    RenderCommand& c = Add(RenderCommandOp::ClearRenderTarget);
    c.clearDepth = depth;
    c.clearColor = color;
    c.color = col;
}

void CommandBuffer::DrawRenderer(Renderer* renderer, const Material* material, int subMesh, int pass) {
    RenderCommand& c = Add(RenderCommandOp::DrawRenderer);
    c.renderer = renderer;
    // Kept as a plain pointer, so the material must outlive the playback.
    c.material = material;
    c.subMesh = subMesh;
    c.pass = pass;
}

void CommandBuffer::DrawProcedural(const Mat4& matrix, const Material* material, int pass, int vertexCount,
                                   int instanceCount, const MaterialPropertyBlock* block) {
    // Tested before Add, so a refused draw leaves no command behind.
    if (vertexCount != 3 || instanceCount != 1 || matrix != Mat4(1)) {
        Log::Warning("render: command buffer '", name_, "' draws only the full-screen triangle (3 vertices, ",
                     "one instance, no transform); a draw of ", vertexCount, " vertices is left out");
        return;
    }
    RenderCommand& c = Add(RenderCommandOp::DrawProcedural);
    c.matrix = matrix;
    c.material = material;
    c.pass = pass;
    c.vertexCount = vertexCount;
    c.instanceCount = instanceCount;
    // Without a block the index stays -1, for which Block returns null.
    if (block) c.block = CopyBlock(*block);
}

void CommandBuffer::SetGlobalTexture(int id, const RenderTargetIdentifier& texture) {
    RenderCommand& c = Add(RenderCommandOp::SetGlobalTexture);
    c.id = id;
    c.target = texture;
}

void CommandBuffer::SetGlobalFloatArray(int id, const float* values, int count) {
    RenderCommand& c = Add(RenderCommandOp::SetGlobalFloatArray);
    c.id = id;
    c.array = CopyArray(values, count);
}

void CommandBuffer::SetGlobalFloat(int id, float value) {
    RenderCommand& c = Add(RenderCommandOp::SetGlobalFloat);
    c.id = id;
    c.value = value;
}

void CommandBuffer::EnableScissorRect(const Vec4& rect) {
    Add(RenderCommandOp::EnableScissorRect).rect = rect;
}

void CommandBuffer::DisableScissorRect() {
    Add(RenderCommandOp::DisableScissorRect);
}

void CommandBuffer::Clear() {
    commands_.clear();
    blocksUsed_ = 0;
    arraysUsed_ = 0;
}

const MaterialPropertyBlock* CommandBuffer::Block(int index) const {
    // Checked against blocksUsed_ and not the vector's size, because copies from before a Clear
    // still sit past the count. With 4 stored and 1 used, index 2 gives null.
    return index >= 0 && static_cast<size_t>(index) < blocksUsed_ ? &blocks_[static_cast<size_t>(index)]
                                                                  : nullptr;
}

const std::vector<float>* CommandBuffer::Array(int index) const {
    return index >= 0 && static_cast<size_t>(index) < arraysUsed_ ? &arrays_[static_cast<size_t>(index)]
                                                                  : nullptr;
}

void CommandBuffer::Append(const CommandBuffer& from, const RenderCommand& command) {
    RenderCommand& c = commands_.emplace_back(command);
    // The copied command still carries indices into the other buffer's storage, so they are
    // replaced: block 3 there becomes block 0 here if it is the first one copied.
    if (const MaterialPropertyBlock* b = from.Block(command.block)) c.block = CopyBlock(*b);
    if (const std::vector<float>* a = from.Array(command.array))
        c.array = CopyArray(a->data(), static_cast<int>(a->size()));
}

namespace {
// `all` owns the buffers; `free` lists those not lent out.
struct Pool {
    std::vector<std::unique_ptr<CommandBuffer>> all;
    std::vector<CommandBuffer*> free;
};
Pool& ThePool() {
    static Pool p;
    return p;
}
}  // namespace

CommandBuffer* CommandBufferPool::Get(std::string_view name) {
    Pool& p = ThePool();
    CommandBuffer* b;
    if (p.free.empty()) {
        b = p.all.emplace_back(std::make_unique<CommandBuffer>()).get();
    } else {
        b = p.free.back();
        p.free.pop_back();
    }
    // Release clears too; this also drops anything recorded through a pointer kept after Release.
    b->Clear();
    if (b->name() != name) b->setName(name);
    return b;
}

void CommandBufferPool::Release(CommandBuffer* buffer) {
    if (!buffer) return;
    Pool& p = ThePool();
    buffer->Clear();
    // A second Release of a buffer already in `free` is ignored; listed twice, it would be lent to
    // two callers at once.
    if (std::find(p.free.begin(), p.free.end(), buffer) == p.free.end()) p.free.push_back(buffer);
}

}  // namespace engine
