#pragma once
// What every drawn component shares: enabled, visibility, its materials (a list, one per
// sub-mesh, that can be read and replaced), per-renderer property overrides and world bounds.
//
// sharedMaterials are the assets themselves; material()/materials() give this renderer its own
// copies on first use (changing them touches no other renderer).
#include <memory>
#include <vector>

#include "engine/render/Aabb.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Material.h"
#include "engine/render/RoomSet.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

class Renderer : public Component {
  public:
    ~Renderer() override;

    Material* sharedMaterial() const;
    void setSharedMaterial(Material* m);
    std::vector<Material*> sharedMaterials() const;
    void setSharedMaterials(const std::vector<Material*>& list);
    int sharedMaterialCount() const { return static_cast<int>(materials_.size()); }
    // This renderer's own copy of slot 0 (made on first use).
    Material* material();
    void setMaterial(Material* m) { setSharedMaterial(m); }
    // Own copies of every slot.
    std::vector<Material*> materials();
    // Replaces the list (the given materials are used as they are).
    void setMaterials(const std::vector<Material*>& list) { setSharedMaterials(list); }

    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    bool HasPropertyBlock() const { return hasBlock_; }

    // In a camera's view volume in the last rendered frame (room culling may still have left
    // it undrawn: outlines drawn through walls go by this).
    bool isVisible() const { return visible_; }
    // While set, no camera draws this renderer, whatever `enabled` says (game code switches
    // that for its own reasons; this switch is kept apart so the two never undo each other).
    bool forceRenderingOff() const { return forceRenderingOff_; }
    void setForceRenderingOff(bool off);
    // World-space bounds.
    virtual Aabb bounds() const;
    // Bounds in the object's own space.
    virtual Aabb localBounds() const { return {}; }

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    int sortingOrder = 0;

    // ---- for the render loop ----
    // Once per frame before any camera draws (particles and trails rebuild here).
    virtual void PrepareFrame() {}
    // The draws for one camera.
    virtual void CollectDraws(const Camera& camera, std::vector<DrawItem>& out);
    void MarkVisible(bool visible) { visible_ = visible; }
    // The rooms of a RoomGraph these bounds touched, kept until the bounds or the graph change.
    struct RoomCache {
        Aabb bounds;
        uint64_t graph = 0;  // the graph build they are for (0: none yet)
        RoomSet rooms;
        bool always = false;  // touches no room: drawn whatever the camera sees
    };
    RoomCache& roomCache() const { return roomCache_; }

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

  protected:
    // Draw items of a mesh, one per sub-mesh and material slot.
    void AddMeshDraws(const Mesh* mesh, const Mat4& model, const Camera& camera, std::vector<DrawItem>& out);

    // The slot's own copy, made on first use.
    Material* OwnMaterial(size_t slot);

    std::vector<Ref<Material>> materials_;
    std::vector<std::unique_ptr<Material>> instances_;  // own copies, by slot (null where none)
    MaterialPropertyBlock block_;
    bool hasBlock_ = false;
    bool visible_ = false;
    bool forceRenderingOff_ = false;
    mutable RoomCache roomCache_;
};

}  // namespace engine
