#pragma once
// The GLSL of the renderer's one program. The shader kind is a uniform, so every material
// shares one program and the draw loop never switches programs.
namespace engine::gl {

extern const char* const kVertexShader;
extern const char* const kFragmentShader;

}  // namespace engine::gl
