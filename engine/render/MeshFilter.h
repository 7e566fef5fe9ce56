#pragma once
// Holds the mesh a MeshRenderer draws: a shared one (a built-in primitive, a content mesh), a
// copy of its own, or none.
//
// Content: "mesh": "Cube" (a built-in name) or a content path of a mesh asset.
#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshFilter : public Component {
  public:
    Mesh* sharedMesh() const { return mesh_.get(); }
    void setSharedMesh(Mesh* mesh);
    // This filter's own mesh: a copy of the shared one made on first use, or a new empty mesh.
    Mesh* mesh();
    // Replaces the mesh with a new empty one this filter owns (meshes built by code).
    Mesh* NewMesh();
    // Takes ownership of a mesh built elsewhere.
    void SetOwnedMesh(std::unique_ptr<Mesh> mesh);

    void Reflect(Reflector& r) override;

  private:
    Ref<Mesh> mesh_;
    std::unique_ptr<Mesh> own_;
};

}  // namespace engine
