#pragma once
// Render commands recorded now and played later against one camera's RenderContext
// (RenderContext::ExecuteCommandBuffer), in the order recorded.
//
// Every command keeps the values it was given: a property block or a float array passed in is
// copied into the buffer, so one block rewritten between draws serves many draws, each with its
// own values. Clear keeps the copies' storage, so a buffer taken from the pool every frame
// allocates nothing once warm.
//
// Temporaries are named by a property id: while held, a temporary is also the global texture
// of that name (a shader reads "_MaskTex" without being given it); releasing it unbinds that
// global, and any other global texture that still points at it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Object.h"

namespace engine {

class Material;
class Renderer;
class RenderTexture;

// Where a command draws or what it binds: the camera's colour target, a temporary by its
// property id, or a texture.
struct RenderTargetIdentifier {
    enum class Kind { CameraTarget, Temporary, Texture };
    Kind kind = Kind::CameraTarget;
    int id = -1;                       // Temporary
    RenderTexture* texture = nullptr;  // Texture

    RenderTargetIdentifier() = default;
    // A temporary by its property id.
    RenderTargetIdentifier(int temporaryId) : kind(Kind::Temporary), id(temporaryId) {}
    explicit RenderTargetIdentifier(RenderTexture* t) : kind(Kind::Texture), texture(t) {}
    static RenderTargetIdentifier CameraTarget() { return {}; }
    bool operator==(const RenderTargetIdentifier& o) const {
        return kind == o.kind && id == o.id && texture == o.texture;
    }
};

enum class RenderCommandOp {
    GetTemporaryRT,
    ReleaseTemporaryRT,
    SetRenderTarget,
    ClearRenderTarget,
    DrawRenderer,
    DrawProcedural,
    SetGlobalTexture,
    SetGlobalFloatArray,
    SetGlobalFloat,
    EnableScissorRect,
    DisableScissorRect,
};

struct RenderCommand {
    RenderCommandOp op = RenderCommandOp::SetRenderTarget;
    int id = -1;                    // the temporary (Get/Release) or the property (SetGlobal…)
    RenderTargetDesc desc;          // GetTemporaryRT
    RenderTargetIdentifier target;  // SetRenderTarget; SetGlobalTexture: the texture bound
    LoadAction load = LoadAction::Load;
    bool clearDepth = false, clearColor = false;
    Color color;  // ClearRenderTarget
    Ref<Renderer> renderer;
    const Material* material = nullptr;
    int subMesh = 0;
    int pass = 0;
    Mat4 matrix{1};
    int vertexCount = 0, instanceCount = 0;
    int block = -1;   // the copied property block (CommandBuffer::Block), -1 none
    int array = -1;   // the copied float array (CommandBuffer::Array), -1 none
    Vec4 rect{0};     // EnableScissorRect: x, y, width, height in pixels of the camera's view
    float value = 0;  // SetGlobalFloat
};

class CommandBuffer {
  public:
    explicit CommandBuffer(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void setName(std::string_view name) { name_ = name; }

    void GetTemporaryRT(int id, const RenderTargetDesc& desc);
    void ReleaseTemporaryRT(int id);
    void SetRenderTarget(const RenderTargetIdentifier& target, LoadAction load = LoadAction::Load);
    void ClearRenderTarget(bool depth, bool color, const Color& c);
    void DrawRenderer(Renderer* renderer, const Material* material, int subMesh = 0, int pass = 0);
    // Procedural geometry with no vertex buffer: the backend knows one shape, the full-screen
    // triangle (3 vertices, one instance, an identity matrix); anything else is refused, logged.
    void DrawProcedural(const Mat4& matrix, const Material* material, int pass, int vertexCount,
                        int instanceCount, const MaterialPropertyBlock* block = nullptr);
    void SetGlobalTexture(int id, const RenderTargetIdentifier& texture);
    void SetGlobalFloatArray(int id, const float* values, int count);
    template <class Array>
    void SetGlobalFloatArray(int id, const Array& values) {
        SetGlobalFloatArray(id, values.data(), static_cast<int>(values.size()));
    }
    void SetGlobalFloat(int id, float value);
    // Draws and clears touch only this rectangle until it is disabled, also across target changes.
    void EnableScissorRect(const Vec4& rect);
    void DisableScissorRect();

    // Forgets the commands; keeps the storage.
    void Clear();

    const std::vector<RenderCommand>& commands() const { return commands_; }
    const MaterialPropertyBlock* Block(int index) const;
    const std::vector<float>* Array(int index) const;
    // Copies one command of another buffer, with its block and array.
    void Append(const CommandBuffer& from, const RenderCommand& command);

  private:
    RenderCommand& Add(RenderCommandOp op);
    int CopyBlock(const MaterialPropertyBlock& block);
    int CopyArray(const float* values, int count);

    std::string name_;
    std::vector<RenderCommand> commands_;
    std::vector<MaterialPropertyBlock> blocks_;  // the first blocksUsed_ are this recording's
    size_t blocksUsed_ = 0;
    std::vector<std::vector<float>> arrays_;  // the first arraysUsed_ are this recording's
    size_t arraysUsed_ = 0;
};

// Buffers to record into for one frame: Get one, fill it, execute it, Release it.
class CommandBufferPool {
  public:
    static CommandBuffer* Get(std::string_view name);
    static void Release(CommandBuffer* buffer);
};

}  // namespace engine
