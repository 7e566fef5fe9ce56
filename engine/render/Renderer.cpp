/*
 * Holds what renderers share: their material slots, property block and place in the render world.
 * A renderer is listed there only while it is enabled and not forced off. During culling
 * CollectDraws turns it into draw items, for which AddMeshDraws does the work for meshes.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

// Removing a renderer that is not listed does nothing, so this is fine after OnDisable.
Renderer::~Renderer() {
    RenderWorld::Remove(this);
}

Material* Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front().get();
}

void Renderer::setSharedMaterial(Material* m) {
    if (materials_.empty()) materials_.resize(1);
    materials_[0] = m;
}

std::vector<Material*> Renderer::sharedMaterials() const {
    std::vector<Material*> out;
    out.reserve(materials_.size());
    for (auto& m : materials_)
        out.push_back(m.get());
    return out;
}

void Renderer::setSharedMaterials(const std::vector<Material*>& list) {
    materials_.assign(list.begin(), list.end());
}

// Gives this renderer its own copy, so changing it leaves others that share the material alone.
Material* Renderer::material() {
    if (materials_.empty()) materials_.emplace_back(Material::Default());
    return OwnMaterial(0);
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    for (size_t i = 0; i < materials_.size(); ++i)
        out.push_back(OwnMaterial(i));
    return out;
}

// Clones a slot's material on first use and puts the clone in the slot. A second call finds the
// slot still holding its clone and returns it; after a new shared material is set, the two differ
// and the next call clones again. Null slots stay null.
Material* Renderer::OwnMaterial(size_t i) {
    if (instances_.size() < materials_.size()) instances_.resize(materials_.size());
    Material* m = materials_[i].get();
    bool own = m && instances_[i] && instances_[i].get() == m;
    if (!own && m) {
        instances_[i] = m->Clone();
        materials_[i] = instances_[i].get();
    }
    return materials_[i].get();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    block_ = block;
    hasBlock_ = !block.isEmpty();
}
void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const {
    out = hasBlock_ ? block_ : MaterialPropertyBlock();
}

Aabb Renderer::bounds() const {
    return localBounds().Transformed(transform()->localToWorldMatrix());
}

void Renderer::CollectDraws(const Camera&, std::vector<DrawItem>&) {}

// Adds one item per sub-mesh or material, whichever are more. One sub-mesh with two materials is
// drawn twice; three sub-meshes with one material draw only the first.
void Renderer::AddMeshDraws(const Mesh* mesh, const Mat4& model, const Camera& camera,
                            std::vector<DrawItem>& out) {
    if (!mesh || mesh->subMeshCount() == 0) return;
    float dist = math::Distance(Vec3(model[3]), camera.transform()->position());
    int parts = std::max(mesh->subMeshCount(), static_cast<int>(materials_.size()));
    for (int i = 0; i < parts; ++i) {
        // More materials than sub-meshes draw the last sub-mesh again (an overlay material).
        int sub = std::min(i, mesh->subMeshCount() - 1);
        const Material* m =
            i < static_cast<int>(materials_.size()) ? materials_[static_cast<size_t>(i)].get() : nullptr;
        // The default stands in only when there are no slots at all; an empty or missing slot is
        // skipped.
        if (!m) m = materials_.empty() ? Material::Default() : nullptr;
        if (!m) continue;
        DrawItem d;
        d.mesh = mesh;
        d.subMesh = sub;
        d.material = m;
        d.model = model;
        // Points into this renderer, so the item must not outlive it.
        d.block = hasBlock_ ? &block_ : nullptr;
        d.renderer = this;
        d.distance = dist;
        d.queue = m->renderQueue();
        out.push_back(d);
    }
}

void Renderer::setForceRenderingOff(bool off) {
    if (forceRenderingOff_ == off) return;
    forceRenderingOff_ = off;
    // Out of the render world's list, no camera meets it.
    if (off) {
        RenderWorld::Remove(this);
        visible_ = false;
    } else if (isActiveAndEnabled()) {
        RenderWorld::Add(this);
    }
}

void Renderer::OnEnable() {
    // While forced off it stays unlisted; setForceRenderingOff(false) adds it later if it is
    // enabled.
    if (!forceRenderingOff_) RenderWorld::Add(this);
}
void Renderer::OnDisable() {
    RenderWorld::Remove(this);
    visible_ = false;
}

void Renderer::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("materials", materials_);
    r.Field("shadowCastingMode", shadowCastingMode);
    r.Field("receiveShadows", receiveShadows);
    r.Field("sortingOrder", sortingOrder);
    // A colour set in content tints this renderer alone, as a property block on "_Color".
    if (r.loading() && r.Has("color")) {
        Color tint;
        r.Field("color", tint);
        block_.SetColor("_Color", tint);
        hasBlock_ = true;
    } else if (!r.loading() && hasBlock_) {
        // Saved only if the block really holds "_Color", since other properties can also set
        // hasBlock_.
        auto it = block_.colors().find(Shader::PropertyToID("_Color"));
        if (it != block_.colors().end()) {
            Color tint = it->second;
            r.Field("color", tint);
        }
    }
}

}  // namespace engine
