#pragma once
// Transform: position, rotation and scale of a game object, relative to its parent.
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
  public:
    Transform() = default;
    ~Transform() override;

    // ---- world pose ----
    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const;
    void setEulerAngles(const Vec3& degrees);
    Vec3 lossyScale() const;
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    // ---- local pose ----
    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p);
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q);
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(const Vec3& degrees);
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s);

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;
    void setForward(const Vec3& f);

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;

    // ---- hierarchy ----
    Transform* parent() const { return parent_; }
    // worldPositionStays: keep the world pose (true) or the local values (false).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void setParent(Transform* parent) { SetParent(parent, true); }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    Transform* root() const;
    // Child by name, or by a path of names "A/B".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* parent) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void DetachChildren();

    // ---- moves ----
    void Translate(const Vec3& delta, Space space = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& worldPoint, const Vec3& worldUp = math::kUp);
    void LookAt(const Transform& target, const Vec3& worldUp = math::kUp);

    // ---- conversions ----
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const;  // rotation only
    Vec3 InverseTransformDirection(const Vec3& d) const;
    Vec3 TransformVector(const Vec3& v) const;  // rotation and scale
    Vec3 InverseTransformVector(const Vec3& v) const;

    // Counts changes of the world pose (its own or a parent's); physics and rendering compare it.
    uint64_t version() const { return version_; }
    bool hasChanged = false;

    void Reflect(Reflector& r) override;

  protected:
    // Called after the world pose changed (RectTransform recomputes, etc.).
    virtual void OnPoseChanged() {}
    // Called after the parent changed.
    virtual void OnParentChanged() {}

  private:
    friend class GameObject;
    friend class World;
    void MarkDirty();
    void RemoveChild(Transform* child);

    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Mat4 localToWorld_{1};
    mutable bool dirty_ = true;
    uint64_t version_ = 0;
};

}  // namespace engine
