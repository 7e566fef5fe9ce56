/*
 * Stores a pose relative to the parent and derives world values from it on demand. Setters that
 * take world values convert them through the parent, so only the local fields hold the pose, and
 * pose setters end in MarkDirty, which flags the whole subtree. The world matrix is cached and
 * rebuilt at its next read. Parent and child links are raw pointers kept in step on both sides,
 * and SetParent also reports to the World, which updates scene roots and active state.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

// Unlinks both ways, so neither the parent's list nor a surviving child is left pointing at freed
// memory.
Transform::~Transform() {
    if (parent_) parent_->RemoveChild(this);
    for (Transform* c : children_)
        c->parent_ = nullptr;
}

// Does not stop early on a transform that is already dirty: two moves without a read in between
// must still raise version_ by two and call the hook twice. The flag is set before the recursion,
// so a child's OnPoseChanged that reads its world matrix already gets this transform's new pose.
void Transform::MarkDirty() {
    dirty_ = true;
    ++version_;
    hasChanged = true;
    for (Transform* c : children_)
        c->MarkDirty();
    OnPoseChanged();
}

const Mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1), localScale_);
        // Scale applies first, then rotation, then translation, then the parent. With local scale
        // 2 and position (1,0,0), the local point (1,0,0) lands at (3,0,0). The recursion
        // refreshes any dirty ancestor on the way.
        localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return localToWorld_;
}
Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::position() const {
    // A root's matrix places it at its local position: the translation column comes out of the
    // products with the rotation's and the scale's zeros and ones unchanged, except that a -0
    // becomes +0, which adding +0 gives too. That holds while everything is finite (a zero times
    // an infinity would spread NaN), so anything else takes the matrix.
    if (!parent_) {
        const Vec3& p = localPosition_;
        const Quat& q = localRotation_;
        // A NaN in the rotation makes the comparison false, so it takes the matrix path too.
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
            q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w <= 4.f)
            return p + Vec3(0.f);
    }
    return Vec3(localToWorldMatrix()[3]);
}
void Transform::setPosition(const Vec3& p) {
    // Under an unrotated, unscaled parent at (10,0,0), a world position of (12,0,0) is stored as
    // (2,0,0).
    setLocalPosition(parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1)) : p);
}
Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}
void Transform::setRotation(const Quat& q) {
    setLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q);
}
Vec3 Transform::eulerAngles() const {
    return math::EulerAngles(rotation());
}
void Transform::setEulerAngles(const Vec3& d) {
    setRotation(math::Euler(d));
}
// Multiplies the scales axis by axis and ignores rotations between the levels, so under a rotated
// parent with uneven scale it only approximates what the matrix does.
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    setRotation(q);
    setPosition(p);
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
Vec3 Transform::localEulerAngles() const {
    return math::EulerAngles(localRotation_);
}
void Transform::setLocalEulerAngles(const Vec3& d) {
    setLocalRotation(math::Euler(d));
}
void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

Vec3 Transform::forward() const {
    return rotation() * math::kForward;
}
Vec3 Transform::right() const {
    return rotation() * math::kRight;
}
Vec3 Transform::up() const {
    return rotation() * math::kUp;
}
void Transform::setForward(const Vec3& f) {
    setRotation(math::LookRotation(f, math::kUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so parenting a transform to itself is refused as
    // well.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // The world pose has to be read while the old parent is still linked.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = Vec3(parent_->worldToLocalMatrix() * Vec4(wp, 1));
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
            Vec3 ps = parent_->lossyScale();
            // An axis on which the parent's scale is 0 cannot be divided out and keeps the world
            // value. Otherwise a world scale of 6 under a parent scale of 2 becomes 3.
            localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                               ps.z != 0 ? ws.z / ps.z : ws.z);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    MarkDirty();
    // The world settles scene and active state first, so the OnParentChanged hook of a derived
    // class runs after that.
    World::Get().OnParentChanged(gameObject());
    OnParentChanged();
}

void Transform::RemoveChild(Transform* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}
Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return const_cast<Transform*>(t);
}
// For "A/B", looks for a direct child "A" and searches it for "B". If siblings share the name "A"
// and the first has no "B", the next one is tried.
Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject()->name() != head) continue;
        if (slash == std::string_view::npos) return c;
        if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}
// A transform counts as a child of itself; null gives false.
bool Transform::IsChildOf(const Transform* parent) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == parent) return true;
    return false;
}
int Transform::GetSiblingIndex() const {
    if (!parent_) return gameObject()->scene() ? gameObject()->scene()->RootIndexOf(gameObject()) : 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}
void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        if (gameObject()->scene()) gameObject()->scene()->SetRootIndex(gameObject(), index);
        return;
    }
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // The clamp comes after the erase: of four siblings three remain, so 3 is the last valid slot.
    // SetAsLastSibling relies on this with its huge index.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    OnParentChanged();
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}
void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::DetachChildren() {
    // SetParent removes each child from children_, so the loop needs a copy.
    auto copy = children_;
    for (Transform* c : copy)
        c->SetParent(nullptr, true);
}

void Transform::Translate(const Vec3& d, Space space) {
    // Self turns the offset by the world rotation but does not scale it.
    setPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}
void Transform::Rotate(const Vec3& e, Space space) {
    Quat q = math::Euler(e);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}
void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
    if (space == Space::Self)
        setLocalRotation(localRotation_ * math::AngleAxis(degrees, axis));
    else
        setRotation(math::AngleAxis(degrees, axis) * rotation());
}
void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat q = math::AngleAxis(degrees, axis);
    Vec3 p = position();
    // Turning 180 degrees about the up axis through (1,0,0) takes (3,0,0) to (-1,0,0): the offset
    // (2,0,0) becomes (-2,0,0).
    setPosition(point + q * (p - point));
    setRotation(q * rotation());
}
void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    Vec3 d = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (glm::dot(d, d) < 1e-12f) return;
    setRotation(math::LookRotation(d, worldUp));
}
void Transform::LookAt(const Transform& target, const Vec3& worldUp) {
    LookAt(target.position(), worldUp);
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
    return Vec3(localToWorldMatrix() * Vec4(p, 1));
}
Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return Vec3(worldToLocalMatrix() * Vec4(p, 1));
}
Vec3 Transform::TransformDirection(const Vec3& d) const {
    return rotation() * d;
}
Vec3 Transform::InverseTransformDirection(const Vec3& d) const {
    return glm::inverse(rotation()) * d;
}
Vec3 Transform::TransformVector(const Vec3& v) const {
    // A fourth component of 0 leaves out the translation, where TransformPoint uses 1 to include
    // it.
    return Vec3(localToWorldMatrix() * Vec4(v, 0));
}
Vec3 Transform::InverseTransformVector(const Vec3& v) const {
    return Vec3(worldToLocalMatrix() * Vec4(v, 0));
}

void Transform::Reflect(Reflector& r) {
    r.Field("position", localPosition_);
    r.Field("rotation", localRotation_);
    r.Field("scale", localScale_);
    // Loading writes the fields past the setters, so the cached matrices must be invalidated here.
    if (r.loading()) MarkDirty();
}

}  // namespace engine
