#pragma once
// Lets meshes and textures tell the GPU backend (when there is one) that they are gone.
namespace engine {

class Mesh;
class Texture;

class GpuResources {
  public:
    static void ForgetMesh(const Mesh* mesh);
    static void ForgetTexture(const Texture* texture);
};

}  // namespace engine
