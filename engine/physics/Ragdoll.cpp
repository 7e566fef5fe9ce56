/*
 * Turns bone descriptions into bodies, colliders and joints on child transforms, then switches
 * those bodies between following the transforms and being simulated. Start and SetRagdoll both go
 * through Build, which does its work once and fills parts_ in the order of bones, so one index
 * serves both lists. SetRagdoll walks parts_ to save or restore poses, flip the kinematic state
 * and rebuild joints. Index lookups answer null before Build has run, for a bad index and for a
 * bone that was not found.
 */
#include "engine/physics/Ragdoll.h"

#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Numbers start at 1 and count up, so each ragdoll built marks its colliders with a group of its
// own.
int NextIgnoreGroup() {
    static int next = 1;
    return next++;
}
}  // namespace

void RagdollBone::Reflect(Reflector& r) {
    r.Field("path", path);
    r.Field("parent", parent);
    r.Field("shape", shape);
    r.Field("center", center);
    r.Field("size", size);
    r.Field("radius", radius);
    r.Field("height", height);
    r.Field("direction", direction);
    r.Field("mass", mass);
    r.Field("joint", joint);
    r.Field("anchor", anchor);
    r.Field("axis", axis);
    r.Field("swing", swing);
    r.Field("twist", twist);
    r.Field("lowerLimit", lowerLimit);
    r.Field("upperLimit", upperLimit);
}

void Ragdoll::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("bones", bones);
}

void Ragdoll::Start() {
    Build();
}

void Ragdoll::Build() {
    if (built_) return;
    // Set before the work, so later edits to bones change nothing and a bone that was not found is
    // not tried again.
    built_ = true;
    int group = NextIgnoreGroup();
    for (auto& comp : gameObject()->components())
        if (auto* c = dynamic_cast<Collider*>(comp.get())) c->ignoreGroup_ = group;
    parts_.clear();
    // Sized up front: a skipped bone keeps an empty entry, so indices still match bones and
    // parts_[b.parent] stays in range.
    parts_.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        const RagdollBone& b = bones[i];
        Transform* t = b.path.empty() ? nullptr : transform()->Find(b.path);
        if (!t) {
            Log::Error("Ragdoll on '", gameObject()->name(), "': no bone at '", b.path, "'");
            continue;
        }
        GameObject* g = t->gameObject();
        Part& part = parts_[i];
        part.transform = t;
        // A body already on the bone is reused, but its mass and kinematic state are overwritten.
        Rigidbody* rb = g->GetComponent<Rigidbody>();
        if (!rb) rb = g->AddComponent<Rigidbody>();
        rb->setIsKinematic(true);
        rb->setMass(b.mass);
        part.body = rb;
        // A collider already there keeps its shape and the bone's shape fields go unread; it only
        // joins the ignore group.
        Collider* collider = g->GetComponent<Collider>();
        if (!collider) {
            if (b.shape == "box") {
                auto* box = g->AddComponent<BoxCollider>();
                box->setCenter(b.center);
                box->setSize(b.size);
                collider = box;
            } else if (b.shape == "sphere") {
                auto* sphere = g->AddComponent<SphereCollider>();
                sphere->setCenter(b.center);
                sphere->setRadius(b.radius);
                collider = sphere;
            } else {
                if (b.shape != "capsule")
                    Log::Error("Ragdoll on '", gameObject()->name(), "': bone '", b.path,
                               "' has unknown shape '", b.shape, "'; using a capsule");
                auto* capsule = g->AddComponent<CapsuleCollider>();
                capsule->setCenter(b.center);
                capsule->setRadius(b.radius);
                capsule->setHeight(b.height);
                capsule->setDirection(b.direction);
                collider = capsule;
            }
        }
        collider->ignoreGroup_ = group;
        // A parent must come earlier in the list and have a body: for bone 2, parents 0 and 1 can
        // be joined, while -1, 2 or 5 leave it without a joint.
        if (b.parent < 0 || b.parent >= static_cast<int>(i) || !parts_[b.parent].body) continue;
        Joint* joint = nullptr;
        if (b.joint == "hinge") {
            auto* hinge = g->AddComponent<HingeJoint>();
            hinge->lowerLimit = b.lowerLimit;
            hinge->upperLimit = b.upperLimit;
            joint = hinge;
        } else {
            auto* cone = g->AddComponent<ConeTwistJoint>();
            cone->swingSpan1 = cone->swingSpan2 = b.swing;
            cone->twistSpan = b.twist;
            joint = cone;
        }
        joint->setAnchor(b.anchor);
        joint->setAxis(b.axis);
        joint->setConnectedBody(parts_[b.parent].body.get());
        part.joint = joint;
    }
}

void Ragdoll::SetRagdoll(bool on) {
    Build();
    // Poses are saved and restored on a real switch only; a repeated SetRagdoll(true) would
    // otherwise save the fallen pose over the animated one.
    bool changed = on != on_;
    for (Part& p : parts_) {
        Transform* t = p.transform.get();
        Rigidbody* rb = p.body.get();
        if (!t || !rb) continue;
        if (on && changed) {
            p.savedPosition = t->localPosition();
            p.savedRotation = t->localRotation();
        } else if (!on && changed) {
            // Local poses put the bones back relative to their parents, wherever the figure's
            // object is by now.
            t->setLocalPosition(p.savedPosition);
            t->setLocalRotation(p.savedRotation);
        }
    }
    // Every bone takes its current pose first, then the joints take it as their rest pose.
    for (Part& p : parts_)
        if (Rigidbody* rb = p.body.get()) rb->setIsKinematic(!on);
    if (on && changed)
        for (Part& p : parts_)
            if (Joint* j = p.joint.get()) j->Rebuild();
    on_ = on;
    if (changed)
        for (auto& comp : gameObject()->components())
            if (comp->TypeName() == "Animator") comp->setEnabled(!on);
}

Rigidbody* Ragdoll::body(int bone) const {
    return bone >= 0 && bone < static_cast<int>(parts_.size()) ? parts_[bone].body.get() : nullptr;
}
Transform* Ragdoll::boneTransform(int bone) const {
    return bone >= 0 && bone < static_cast<int>(parts_.size()) ? parts_[bone].transform.get() : nullptr;
}
// Does nothing while the bone's body is kinematic, as it is with the ragdoll off, because AddForce
// ignores such bodies.
void Ragdoll::AddImpulse(int bone, const Vec3& impulse) {
    if (Rigidbody* rb = body(bone)) rb->AddForce(impulse, ForceMode::Impulse);
}
void Ragdoll::AddImpulseAtPosition(int bone, const Vec3& impulse, const Vec3& point) {
    if (Rigidbody* rb = body(bone)) rb->AddForceAtPosition(impulse, point, ForceMode::Impulse);
}

}  // namespace engine
