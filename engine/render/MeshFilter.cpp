/*
 * Tracks the mesh in use in mesh_ and, when that mesh belongs to this filter, keeps it alive
 * through own_. sharedMesh hands out whatever is in use, while mesh() first makes a private copy,
 * so edits leave the shared asset alone. Content stores only a name, which Reflect turns back into
 * a mesh.
 */
#include "engine/render/MeshFilter.h"

#include "engine/base/Log.h"
#include "engine/render/Primitives.h"

namespace engine {

void MeshFilter::setSharedMesh(Mesh* mesh) {
    mesh_ = mesh;
    // Passing the owned mesh back keeps it; any other value, null included, frees it.
    if (own_ && own_.get() != mesh) own_.reset();
}

Mesh* MeshFilter::mesh() {
    if (own_ && mesh_.get() == own_.get()) return own_.get();
    // With no source the copy stays empty, so the result is never null.
    auto copy = std::make_unique<Mesh>();
    if (Mesh* src = mesh_.get()) {
        copy->setName(src->name() + " Instance");
        copy->SetVertices(src->vertices());
        copy->SetNormals(src->normals());
        copy->SetUVs(src->uv());
        copy->SetColors(src->colors());
        for (int i = 0; i < src->subMeshCount(); ++i)
            copy->SetTriangles(src->GetTriangles(i), i);
    }
    SetOwnedMesh(std::move(copy));
    return own_.get();
}

Mesh* MeshFilter::NewMesh() {
    SetOwnedMesh(std::make_unique<Mesh>());
    return own_.get();
}

void MeshFilter::SetOwnedMesh(std::unique_ptr<Mesh> mesh) {
    own_ = std::move(mesh);
    mesh_ = own_.get();
}

void MeshFilter::Reflect(Reflector& r) {
    Component::Reflect(r);
    std::string name;
    if (!r.loading()) {
        if (Mesh* m = mesh_.get()) {
            const std::string* path = Assets::PathOf(m);
            name = path ? *path : m->name();
        }
    }
    bool present = r.loading() && r.Has("mesh");
    r.Field("mesh", name);
    // A missing key keeps the current mesh; an empty name or a failed load clears it.
    if (!present) return;
    if (name.empty()) {
        setSharedMesh(nullptr);
        return;
    }
    Mesh* m = BuiltinMesh(name);
    if (!m) m = Assets::Load<Mesh>(name);
    if (!m) r.AddError("mesh", "no built-in or content mesh '" + name + "'");
    setSharedMesh(m);
}

}  // namespace engine
